#pragma once
// What the graphics hardware can do. Game code asks before creating render targets and picks a
// fallback format when the one it wants is missing.

#include <string>

#include "engine/services/RenderTextureFormat.h"

namespace engine {

class GraphicsDevice {
  public:
    virtual ~GraphicsDevice() = default;

    virtual bool supportsRenderTextureFormat(RenderTextureFormat format) const = 0;
    // A readable device name for logs and bug reports.
    virtual std::string name() const = 0;
};

}  // namespace engine
