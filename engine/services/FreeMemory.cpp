#include "engine/services/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool returnFreeMemoryToSystem() {
#if defined(__GLIBC__)
    // Every arena, the worker threads' too, and free pages inside them: by itself the glibc
    // allocator gives back only the top of the main arena.
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}

}  // namespace engine
