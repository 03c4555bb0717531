/*
 * Answers capability questions from an in-memory set instead of asking hardware. Both constructors
 * fill that set, the default one by delegating to the other with a fixed list, and setSupported()
 * edits it between queries.
 */
#include "engine/services/HeadlessGraphicsDevice.h"

namespace engine {

HeadlessGraphicsDevice::HeadlessGraphicsDevice()
    : HeadlessGraphicsDevice({RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBHalf,
                              RenderTextureFormat::ARGB4444, RenderTextureFormat::ARGBFloat,
                              RenderTextureFormat::RHalf, RenderTextureFormat::R8,
                              RenderTextureFormat::R16, RenderTextureFormat::Depth,
                              RenderTextureFormat::Default}) {}

HeadlessGraphicsDevice::HeadlessGraphicsDevice(std::initializer_list<RenderTextureFormat> supported)
    : supported_(supported) {}

bool HeadlessGraphicsDevice::supportsRenderTextureFormat(RenderTextureFormat format) const {
    // Counted before the look-up, so a question about an unsupported format counts too.
    ++queryCount_;
    return supported_.count(format) != 0;
}

void HeadlessGraphicsDevice::setSupported(RenderTextureFormat format, bool supported) {
    if (supported) {
        supported_.insert(format);
    } else {
        supported_.erase(format);
    }
}

}  // namespace engine
