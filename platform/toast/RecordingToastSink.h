#pragma once
// A toast sink for tests: keeps every toast it was handed, in order.

#include <vector>

#include "platform/toast/ToastSink.h"

namespace platform {

class RecordingToastSink final : public ToastSink {
  public:
    void shown(const Toast& toast) override { toasts.push_back(toast); }
    std::vector<Toast> toasts;
};

}  // namespace platform
