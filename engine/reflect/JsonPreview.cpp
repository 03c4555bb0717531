#include "engine/reflect/JsonPreview.h"

namespace engine {

std::string previewJson(const Json& value, std::size_t maxLength) {
    // Replace rather than throw on strings that are not valid UTF-8: this runs while reporting
    // an error and must not raise another one.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= maxLength)
        return text;
    std::size_t cut = maxLength;
    // Do not split a UTF-8 sequence: back up over continuation bytes (10xxxxxx).
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u)
        --cut;
    text.resize(cut);
    text += "...";
    return text;
}

}  // namespace engine
