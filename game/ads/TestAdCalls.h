#pragma once
// A developer panel for trying out rewards and sharing. At its first frame it shows the
// stored int "Score" (0 when none) in `RewardedText`; AddReward adds 300 to "Score" and shows
// the new value. TakeScreenShotAndShare asks the runtime's screen capture for the frame being
// finished, writes it as an opaque PNG, "shared img.png", in the application's temporary
// cache folder and opens the share sheet with that file, the subject "Subject goes here" and
// the text "Check My Progress". A capture that fails (headless there is no picture) or a file
// that cannot be written is logged as a warning with its reason, and nothing is shared.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
struct ScreenCaptureResult;
}  // namespace engine

namespace game {

class TestAdCalls : public engine::Component {
    KORVANE_COMPONENT(TestAdCalls)

  public:
    static constexpr const char* kScoreKey = "Score";
    static constexpr int kReward = 300;
    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Subject goes here";
    static constexpr const char* kShareText = "Check My Progress";

    engine::Ref<engine::Text> RewardedText;

    static void describe(engine::ComponentTypeBuilder<TestAdCalls>& t);

    void AddReward();
    void TakeScreenShotAndShare();

  protected:
    void onStart() override;

  private:
    void ShowScore(int score);
    void ShareCapture(const engine::ScreenCaptureResult& capture);
};

}  // namespace game
