// The system's graphics and desktop libraries keep a few allocations until the process ends
// (Mesa's software rasteriser and its GLX and EGL front ends, D-Bus as SDL starts it). They are not
// ours; the leak checker is told to let them be. Mesa's driver is loaded for good at start, so that
// its allocations still carry its name when the checker looks at the end, after SDL has closed the
// display.

#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libfontconfig.so\n";
}

namespace {

struct KeepGraphicsDriversLoaded {
    KeepGraphicsDriversLoaded() {
        const char* const drivers[] = {
            "libGLX_mesa.so.0",
            "libEGL_mesa.so.0",
            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
            "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so",
        };
        for (const char* driver : drivers)
            dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
};

const KeepGraphicsDriversLoaded keepGraphicsDriversLoaded;

}  // namespace
