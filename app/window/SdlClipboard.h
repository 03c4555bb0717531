#pragma once
// The system clipboard through SDL, for the share panel's "copy". SDL's video subsystem must be
// running (the window opens it) whenever setText is called; without it, or when the system
// refuses the text, setText logs one warning with SDL's reason and returns false.

#include <string>

#include "platform/share/Clipboard.h"

namespace app::window {

class SdlClipboard final : public platform::Clipboard {
  public:
    bool setText(const std::string& text) override;
};

}  // namespace app::window
