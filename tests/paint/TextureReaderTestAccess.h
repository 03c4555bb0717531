#pragma once

#include "paint/TextureReader.h"

namespace paint {

// Lets tests make a readback fail, as a readback lost by the device would, and choose where
// a reader shrinks its small readbacks.
struct TextureReaderTestAccess {
    // The next asynchronous readback (of any reader) fails.
    static void failNextAsyncRead() { TextureReader::failNextAsyncRead(); }
    // The largest incremental readback `reader` re-shrinks on the calling thread; 0 sends
    // every asynchronous readback to the worker pool.
    static void setInlineBlockTexels(TextureReader& reader, int texels) {
        reader.setInlineBlockTexels(texels);
    }
};

}  // namespace paint
