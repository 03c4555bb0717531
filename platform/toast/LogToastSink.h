#pragma once
// The headless toast sink: one info line per toast in the application log,
// "Toast (long): Sorry,No Video Available".

#include "platform/toast/ToastSink.h"

namespace platform {

class LogToastSink final : public ToastSink {
  public:
    void shown(const Toast& toast) override;
};

}  // namespace platform
