/*
 * Registers a text's fields and decodes its bytes for drawing; the visibility test does not look
 * at the characters, so a text of only spaces counts as visible.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/FieldList.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Text::describe(ComponentTypeBuilder<Text>& t) {
    describeBase(t);
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
}

std::u32string Text::codePoints() const {
    return decodeUtf8(text);
}

bool Text::hasVisibleContent() const {
    return color.a > 0.0f && fontSize > 0 && !text.empty();
}

}  // namespace engine
