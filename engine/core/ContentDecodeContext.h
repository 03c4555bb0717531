#pragma once
// The decode context of content read for a runtime (scene files and templates): besides the
// path it carries what the codecs need from the loader's environment, so no codec has to ask
// a runtime. Layer masks read their names from its layer table; OBJ meshes are found in its
// content folder.

#include <filesystem>

#include "engine/core/LayerTable.h"
#include "engine/reflect/DecodeContext.h"

namespace engine {

class ContentDecodeContext : public DecodeContext {
  public:
    // The table is borrowed: it must outlive the context.
    ContentDecodeContext(const LayerTable& layers, std::filesystem::path contentFolder);

    const LayerTable& layers() const { return layers_; }
    const std::filesystem::path& contentFolder() const { return contentFolder_; }

    // The content context a decode runs in, or nullptr when the context is a plain one.
    static const ContentDecodeContext* find(const DecodeContext& ctx);

  private:
    const LayerTable& layers_;
    std::filesystem::path contentFolder_;
};

}  // namespace engine
