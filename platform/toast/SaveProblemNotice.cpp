/*
 * Polls the preferences' write state and turns the change from working to failing into one long
 * toast; told_ carries that state from frame to frame.
 */
#include "platform/toast/SaveProblemNotice.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"
#include "platform/toast/Toasts.h"

namespace platform {

SaveProblemNotice& SaveProblemNotice::of(engine::Runtime& runtime) {
    return runtime.system<SaveProblemNotice>();
}

void SaveProblemNotice::afterUpdate(engine::Runtime& runtime) {
    const engine::Preferences& prefs = runtime.prefs();
    if (!prefs.writeFailing()) {
        // A working write makes the next failure news again.
        told_ = false;
        return;
    }
    if (told_)
        return;
    told_ = true;
    Toasts::of(runtime).show(kText + prefs.writeError(), ToastLength::Long);
}

}  // namespace platform
