/*
 * Passes the frame calls on to the players chosen in the constructor: level_ with covers_, or
 * flow_ alone. The other methods rely on exactly one of level_ and flow_ being set when they
 * dereference without a check.
 */
#include "app/play/ScriptedPlayer.h"

namespace app {

ScriptedPlayer::ScriptedPlayer(engine::Runtime& runtime, engine::ScriptedInput& input,
                               std::ostream& out, bool straightToLevel) {
    if (straightToLevel) {
        covers_.emplace(runtime, input, out, 0);
        level_.emplace(runtime, input, out);
    } else {
        flow_.emplace(runtime, input, out);
    }
}

void ScriptedPlayer::beforeFrame() {
    // Returning early holds the level's player back during a frame spent answering a panel.
    if (covers_ && covers_->covered()) {
        covers_->beforeFrame();
        return;
    }
    if (level_)
        level_->beforeFrame();
    else
        flow_->beforeFrame();
}

void ScriptedPlayer::afterFrame() {
    if (level_)
        level_->afterFrame();
    else
        flow_->afterFrame();
}

bool ScriptedPlayer::finished() const {
    return level_ ? level_->levelComplete() : flow_->finished();
}

std::string ScriptedPlayer::doing() const {
    return flow_ ? flow_->doing() : std::string();
}

}  // namespace app
