/*
 * Keeps a stored score in step with its label and shares a picture of the screen. The score lives
 * in the preferences, not in the component, so each change is read from there, written back and
 * then shown. Sharing runs in two stages: the request returns at once, and the capture's answer
 * later drives the writing of the file and the share sheet.
 */
#include "game/ads/TestAdCalls.h"

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/PngEncoder.h"
#include "engine/services/Preferences.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "platform/share/ShareRequest.h"
#include "platform/share/Sharing.h"

namespace game {

void TestAdCalls::describe(engine::ComponentTypeBuilder<TestAdCalls>& t) {
    t.field("RewardedText", &TestAdCalls::RewardedText)
        .operation("AddReward", &TestAdCalls::AddReward)
        .operation("TakeScreenShotAndShare", &TestAdCalls::TakeScreenShotAndShare);
}

void TestAdCalls::onStart() {
    ShowScore(runtime().prefs().getInt(kScoreKey, 0));
}

void TestAdCalls::ShowScore(int score) {
    // The label is optional: without one the stored score still changes, only unseen.
    if (engine::Text* text = RewardedText.get())
        text->text = std::to_string(score);
}

void TestAdCalls::AddReward() {
    engine::Preferences& prefs = runtime().prefs();
    // Starts from the stored value, so repeated calls add up: nothing stored gives 300, the next
    // call 600.
    const int score = prefs.getInt(kScoreKey, 0) + kReward;
    prefs.setInt(kScoreKey, score);
    ShowScore(score);
}

void TestAdCalls::TakeScreenShotAndShare() {
    // The capture is answered once the frame has been drawn, UI included.
    engine::Ref<TestAdCalls> self = engine::refTo(this);
    // The answer comes later, so the handle is resolved again then; a panel that is gone by that
    // time shares nothing.
    runtime().screenCapture().request([self](const engine::ScreenCaptureResult& capture) {
        if (TestAdCalls* panel = self.get())
            panel->ShareCapture(capture);
    });
}

void TestAdCalls::ShareCapture(const engine::ScreenCaptureResult& capture) {
    if (!capture.ok) {
        engine::Log::get().warning("TestAdCalls: the screen could not be captured: " +
                                   capture.error);
        return;
    }
    // The screen as an RGB picture: no transparency in the shared file.
    engine::ScreenImage image = capture.image;
    // Alpha is the fourth byte of each pixel: a picture of two pixels has 8 bytes, and bytes 3 and
    // 7 are set.
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4)
        image.rgba[alpha] = 255;
    const std::filesystem::path file = runtime().app().temporaryCachePath() / kFileName;
    std::string error;
    if (!engine::PngEncoder::write(file, image, &error)) {
        engine::Log::get().warning("TestAdCalls: the screenshot could not be written to " +
                                   file.string() + ": " + error);
        return;
    }
    platform::ShareRequest()
        .setSubject(kSubject)
        .setText(kShareText)
        .addFile(file)
        .share(platform::Sharing::of(runtime()).panel());
}

}  // namespace game
