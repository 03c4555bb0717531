/*
 * Decodes UTF-8 by hand, one sequence at a time. Both public functions step through the text with
 * readCodePoint() and differ only in what they do when it returns 0: decoding puts in a
 * replacement and moves on, checking stops. So the two agree on what is well formed.
 */
#include "engine/ui/Utf8.h"

#include <cstddef>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `at`; returns the bytes it took (0 for a malformed sequence).
std::size_t readCodePoint(std::string_view text, std::size_t at, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    // The lowest value that needs this length; anything below it is an overlong form.
    char32_t smallest = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards cannot start a sequence.
        return 0;
    }
    // Checked before the loop, which then reads up to `length` bytes without further bounds tests.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // C0 80 has the right bit pattern but gives 0, below 0x80, so it is refused here.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    out = value;
    return length;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each code point takes at least one byte.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        const std::size_t used = readCodePoint(text, at, cp);
        if (used == 0) {
            out.push_back(kReplacement);
            // Skips one byte only, so a good character right after a broken lead byte is still
            // read.
            ++at;
        } else {
            out.push_back(cp);
            at += used;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        const std::size_t used = readCodePoint(text, at, cp);
        if (used == 0)
            return false;
        at += used;
    }
    return true;
}

}  // namespace engine
