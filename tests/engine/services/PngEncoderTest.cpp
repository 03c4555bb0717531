// PNG encoding without a display: what is encoded decodes back to the same pixels, files are
// written whole, and images that cannot be encoded are refused with a reason.

#include "engine/services/PngEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/TempFolder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every texel different, alpha included, so a swapped channel, row or column shows.
ScreenImage pattern(int width, int height) {
    ScreenImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts keep the low eight bits: at x = 7, y = 0 the red byte is 259 - 256 = 3.
            // Alpha is the texel's index in the image, also modulo 256, so a 7 x 3 image has the
            // alphas 0 to 20.
            image.rgba.push_back(static_cast<std::uint8_t>(x * 37 + y));
            image.rgba.push_back(static_cast<std::uint8_t>(y * 11));
            image.rgba.push_back(static_cast<std::uint8_t>(255 - x));
            image.rgba.push_back(static_cast<std::uint8_t>(x + y * width));
        }
    }
    return image;
}

// The result of one decode. The pixel vector stays empty when the bytes are not a readable PNG, so
// a comparison with real pixels then fails.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Decoded decode(const std::uint8_t* bytes, std::size_t size) {
    Decoded out;
    int channels = 0;
    // Asking for 4 channels makes the decoder hand out RGBA whatever the file stores, which is why
    // the copy below takes width * height * 4 bytes. The unique_ptr frees the decoder's buffer
    // with its own function and does nothing for a null result.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, static_cast<int>(size), &out.width, &out.height, &channels, 4),
        stbi_image_free);
    if (pixels)
        out.rgba.assign(pixels.get(), pixels.get() + out.width * out.height * 4);
    return out;
}

TEST(PngEncoderTest, EncodedBytesDecodeToTheSamePixels) {
    // One texel, an odd width that differs from the height, and a larger image. In the last two,
    // swapped dimensions or wrong row lengths would show.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 48}}) {
        const ScreenImage image = pattern(w, h);
        const std::vector<std::uint8_t> png = PngEncoder::encode(image);
        // Must be an ASSERT, since the lines below index into the bytes. A PNG starts with an
        // eight-byte signature that has the letters PNG at positions 1 to 3.
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        EXPECT_EQ(png[2], 'N');
        EXPECT_EQ(png[3], 'G');
        const Decoded back = decode(png.data(), png.size());
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.rgba, image.rgba) << w << " x " << h;
    }
}

TEST(PngEncoderTest, WritesTheFileWholeIntoNewFolders) {
    test::TempFolder folder{"png"};
    // Neither "shots" nor "deep" exists yet, so write() has to create both.
    const fs::path file = folder / "shots" / "deep" / "frame.png";
    const ScreenImage image = pattern(20, 10);
    std::string error;
    ASSERT_TRUE(PngEncoder::write(file, image, &error)) << error;
    // Written again over the first one: the new picture, nothing left beside it.
    const ScreenImage second = pattern(5, 4);
    // The second image is smaller than the first, so bytes left over from the old file would not
    // go unnoticed in the size or the pixels.
    ASSERT_TRUE(PngEncoder::write(file, second, &error)) << error;

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const Decoded back = decode(bytes.data(), bytes.size());
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.rgba, second.rgba);
    // Counts the entries in the folder: exactly one means that no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator{}),
              1);
}

TEST(PngEncoderTest, RefusesImagesWithoutPixelsAndUnwritablePlaces) {
    test::TempFolder folder{"png"};
    ScreenImage empty;
    ScreenImage short_ = pattern(4, 4);
    // 63 bytes where 4 x 4 texels of four bytes need 64: one missing byte is enough for a refusal.
    short_.rgba.resize(4 * 4 * 4 - 1);
    EXPECT_TRUE(PngEncoder::encode(empty).empty());
    EXPECT_TRUE(PngEncoder::encode(short_).empty());

    std::string error;
    EXPECT_FALSE(PngEncoder::write(folder / "empty.png", empty, &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    EXPECT_FALSE(PngEncoder::write(folder / "short.png", short_, &error));
    EXPECT_FALSE(error.empty());
    // A refused image must not leave an empty or partial file at the target path.
    EXPECT_FALSE(fs::exists(folder / "empty.png"));
    EXPECT_FALSE(fs::exists(folder / "short.png"));

    // A file where the folder should be.
    std::ofstream(folder / "taken") << "x";
    error.clear();
    // The parent path is a regular file, so no folder can be made there, and the message has to
    // name the place that is in the way. The error argument is optional, as the last call shows by
    // leaving it out.
    EXPECT_FALSE(PngEncoder::write(folder / "taken" / "shot.png", pattern(2, 2), &error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_FALSE(PngEncoder::write(folder / "taken" / "shot.png", pattern(2, 2)));  // no crash
}

}  // namespace
}  // namespace engine
