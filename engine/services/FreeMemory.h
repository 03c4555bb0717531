#pragma once

namespace engine {

// Hands the heap's free memory back to the system. A level load makes and frees a great deal
// (textures generated side by side on the workers, each in its own allocation arena, scene
// files parsed, meshes built), and the allocator keeps what was freed for later; after a load
// the game will not need most of it again. True when some memory was given back (false also
// where the allocator cannot do it).
bool returnFreeMemoryToSystem();

}  // namespace engine
