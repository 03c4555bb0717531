#pragma once

#include "paint/TextureReader.h"

namespace paint {

// Lets tests make a readback fail, as a readback lost by the device would.
struct TextureReaderTestAccess {
    // The next asynchronous readback (of any reader) fails.
    static void failNextAsyncRead() { TextureReader::failNextAsyncRead(); }
};

}  // namespace paint
