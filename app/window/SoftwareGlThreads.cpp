#include "app/window/SoftwareGlThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace app::window {

bool setDefaultSoftwareGlThreads(unsigned processors) {
    if (std::getenv("LP_NUM_THREADS"))
        return false;
    const unsigned threads =
        processors == 0 ? kSoftwareGlThreads : std::min(kSoftwareGlThreads, processors);
    // Without overwriting: between the look and the write nothing else sets it, but the rule
    // holds even so.
    return setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0) == 0;
}

}  // namespace app::window
