#pragma once

namespace app::window {

// Mesa's software OpenGL renderer (llvmpipe) draws with one thread per processor unless
// LP_NUM_THREADS says otherwise. Past about eight its threads mostly wait on each other and
// take processor time from the game's own threads, so the window sets a default of eight
// (fewer on a machine with fewer processors) before it makes its GL context. A value already
// in the environment is the user's choice and is never changed, even an empty one. Hardware
// drivers do not read the variable.
inline constexpr unsigned kSoftwareGlThreads = 8;

// Sets LP_NUM_THREADS for a machine with `processors` processors (0: unknown, taken as many)
// unless the environment already has it. True when it set it.
bool setDefaultSoftwareGlThreads(unsigned processors);

}  // namespace app::window
