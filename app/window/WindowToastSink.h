#pragma once
// The window's toast sink: GlOverlayRenderer draws the toast on screen from the runtime's
// queue; the sink keeps the application log's line for each toast, as headless runs write
// it, and counts the toasts shown.

#include "platform/toast/LogToastSink.h"
#include "platform/toast/ToastSink.h"

namespace app::window {

class WindowToastSink final : public platform::ToastSink {
  public:
    void shown(const platform::Toast& toast) override;
    int toastsShown() const { return shown_; }

  private:
    platform::LogToastSink log_;
    int shown_ = 0;
};

}  // namespace app::window
