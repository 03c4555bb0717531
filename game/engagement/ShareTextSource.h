#pragma once
// The text that goes with a shared screenshot. The ad configuration, which sits above the
// engagement kit, answers for it through the game session (GameSession::provide) when it is
// created; GeneralScript asks the session's provider when it shares.

#include <string>

namespace game {

class ShareTextSource {
  public:
    virtual ~ShareTextSource() = default;
    virtual std::string TextToShare() const = 0;
};

}  // namespace game
