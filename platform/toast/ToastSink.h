#pragma once
// Where a toast goes when its turn comes: the window's message box, or a log line headless.

#include "platform/toast/Toast.h"

namespace platform {

class ToastSink {
  public:
    virtual ~ToastSink() = default;
    // Called once per toast, when it starts to show.
    virtual void shown(const Toast& toast) = 0;
};

}  // namespace platform
