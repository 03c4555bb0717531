/*
 * Encodes an RGBA image to PNG in memory with stb_image_write, then hands the finished bytes to
 * AtomicFile. Between the two steps an empty vector is the sign of failure.
 */
#include "engine/services/PngEncoder.h"

#include <string_view>

#include "engine/services/AtomicFile.h"

// The encoder's functions stay private to this file, so another part of the program that
// brings its own copy of the library links without clashes.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// The encoder passes the output vector back as context. Appending keeps the result right whether
// the data comes in one piece or several.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::encode(const ScreenImage& image) {
    std::vector<std::uint8_t> out;
    if (!image.complete())
        return out;
    // Rows are tightly packed with four bytes per pixel, so an image 100 pixels wide has a stride
    // of 400 bytes.
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4))
        out.clear();
    return out;
}

bool PngEncoder::write(const std::filesystem::path& file, const ScreenImage& image,
                       std::string* error) {
    const std::vector<std::uint8_t> png = encode(image);
    if (png.empty()) {
        if (error)
            *error = image.empty() ? "the image is empty" : "the image's pixels do not fill it";
        return false;
    }
    // A view, not a copy, so png must outlive the write. The size is passed explicitly because PNG
    // data contains zero bytes.
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    return AtomicFile::write(file, bytes, error);
}

}  // namespace engine
