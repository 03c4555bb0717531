#include "game/washing/P3dChannelCounter_Optimized.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {

void P3dChannelCounter_Optimized::describe(
    engine::ComponentTypeBuilder<P3dChannelCounter_Optimized>& t) {
    t.field("PaintableTexture", &P3dChannelCounter_Optimized::PaintableTexture)
        .field("Async", &P3dChannelCounter_Optimized::Async)
        .field("Interval", &P3dChannelCounter_Optimized::Interval)
        .field("DownsampleSteps", &P3dChannelCounter_Optimized::DownsampleSteps)
        .field("Threshold", &P3dChannelCounter_Optimized::Threshold);
}

void P3dChannelCounter_Optimized::onEnable() {
    if (!currentReader) {
        tally.setThreshold(Threshold * 255.0f);
        // The first readback need not wait for paint.
        if (paint::PaintTexture* texture = PaintableTexture.get())
            texture->setModified(true);
        currentReader = std::make_unique<paint::TextureReader>();
    }
    // Readbacks delivered while unsubscribed would be missed, so the next one counts in full.
    tally.recountNext();
    subscription =
        currentReader->subscribe([this](std::span<const std::uint8_t> pixels, int width, int) {
            OnReadbackComplete(pixels, width, currentReader->changedArea());
        });
}

void P3dChannelCounter_Optimized::onDisable() {
    if (currentReader && subscription != 0)
        currentReader->unsubscribe(subscription);
    subscription = 0;
}

void P3dChannelCounter_Optimized::onLateUpdate() {
    paint::PaintTexture* texture = PaintableTexture.get();
    cooldown -= static_cast<float>(runtime().time().deltaTime());
    if (cooldown <= 0.0f && !currentReader->requested() && texture && texture->isActivated()) {
        cooldown = Interval;
        if (texture->isModified())
            currentReader->request(texture->current(), DownsampleSteps, Async);
    }
    // Polled every frame, painted or not: the readback of the last stroke on an object
    // finishes a frame after it was asked for, when the spray may have moved on, and it must
    // still be counted. An idle reader returns at once.
    currentReader->update();
    if (!isInitialized || delivered) {
        delivered = false;
        Recount();
        if (!isInitialized && CountA != 0) {
            TotalAlpha = CountA;
            isInitialized = true;
        }
    }
    if (texture)
        texture->setModified(false);
}

void P3dChannelCounter_Optimized::RestoreCounts(int totalDirt, int dirtLeft) {
    TotalAlpha = totalDirt;
    CountA = dirtLeft;
    isInitialized = true;
    // Whatever comes in next is a readback of the restored mask: counted in full.
    tally.recountNext();
}

void P3dChannelCounter_Optimized::OnReadbackComplete(std::span<const std::uint8_t> pixels) {
    tally.takeAll(pixels);
    delivered = true;
}

void P3dChannelCounter_Optimized::OnReadbackComplete(std::span<const std::uint8_t> pixels,
                                                     int width,
                                                     const engine::Texture::Region& changed) {
    tally.takeChanged(pixels, width, changed);
    delivered = true;
}

void P3dChannelCounter_Optimized::Recount() {
    CountA = tally.count() * (currentReader ? currentReader->sizeRatio() : 1);
}

void P3dChannelCounter_Optimized::onDestroy() {
    if (currentReader)
        currentReader->release();
    currentReader.reset();
    tally.clear();
}

}  // namespace game
