#pragma once

#include <string>
#include <string_view>

namespace engine {

// UI texts are UTF-8. These read them as code points for drawing.

// The code points of the text. A byte that does not start a well-formed sequence (a stray
// continuation byte, a cut-off, overlong or surrogate sequence, or a value above U+10FFFF)
// reads as U+FFFD and decoding goes on with the next byte.
std::u32string decodeUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);

}  // namespace engine
