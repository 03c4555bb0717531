#pragma once
// Where a share request goes: the phone's share sheet, or on the desktop the in-game share
// panel (SharePanel).

#include "platform/share/ShareContent.h"

namespace platform {

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void share(const ShareContent& content) = 0;
};

}  // namespace platform
