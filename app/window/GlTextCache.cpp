/*
 * Turns a text and its layout settings into a GL texture once and hands the same one back while it
 * stays in use. get() stamps the entry with the current frame number, and endFrame() checks the
 * stamps before advancing that number, so it belongs after the frame's last draw. A pointer from
 * get() holds until endFrame() drops its entry.
 */
#include "app/window/GlTextCache.h"

namespace app::window {

GlTextCache::~GlTextCache() {
    for (auto& [key, image] : images_) {
        if (image.texture)
            glDeleteTextures(1, &image.texture);
    }
}

const GlTextCache::Image* GlTextCache::get(const std::u32string& codePoints, int pixelSize,
                                           bool bold, int wrapWidth, LineAlign align) {
    std::string key(reinterpret_cast<const char*>(codePoints.data()),
                    codePoints.size() * sizeof(char32_t));
    // None of the fields after the text can hold a '|', so a text containing one cannot collide
    // with another key.
    key += '|' + std::to_string(pixelSize) + '|' + (bold ? 'b' : 'r') + '|' +
           std::to_string(wrapWidth) + '|' + std::to_string(static_cast<int>(align));
    auto it = images_.find(key);
    if (it == images_.end()) {
        const TextImage text = fonts_.render(codePoints, pixelSize, bold, wrapWidth, align);
        // An empty text is stored too, with texture 0, so it is not laid out again on the next
        // call.
        Image image;
        if (!text.empty()) {
            image.width = text.width;
            image.height = text.height;
            glGenTextures(1, &image.texture);
            glBindTexture(GL_TEXTURE_2D, image.texture);
            // Only level 0 is uploaded; GL's default minifying filter expects mip maps and would
            // leave the texture incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, text.width, text.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, text.rgba.data());
        }
        it = images_.emplace(std::move(key), image).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void GlTextCache::endFrame() {
    for (auto it = images_.begin(); it != images_.end();) {
        // Last used in frame 10, an entry survives the end of frame 100 (90 is not above 90) and
        // goes at the end of 101.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture)
                glDeleteTextures(1, &it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace app::window
