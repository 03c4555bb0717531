/*
 * Holds the loader's layer table and content folder for codecs, and recovers itself from a plain
 * context reference by a checked cast.
 */
#include "engine/core/ContentDecodeContext.h"

#include <utility>

namespace engine {

ContentDecodeContext::ContentDecodeContext(const LayerTable& layers,
                                           std::filesystem::path contentFolder)
    : layers_(layers), contentFolder_(std::move(contentFolder)) {}

const ContentDecodeContext* ContentDecodeContext::find(const DecodeContext& ctx) {
    return dynamic_cast<const ContentDecodeContext*>(&ctx);
}

}  // namespace engine
