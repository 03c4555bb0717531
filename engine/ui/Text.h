#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text drawn in the object's rect. The text is UTF-8 and kept byte for byte as authored or
// set; "\n" starts a new line. The font size is in canvas units.
class Text : public Graphic {
    KORVANE_COMPONENT(Text)

    static void describe(ComponentTypeBuilder<Text>& t);

    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;

    // The text as code points, for drawing (malformed bytes read as U+FFFD).
    std::u32string codePoints() const;

    bool hasVisibleContent() const override;
};

// Writes value into the text a handle points at; a handle whose text is gone is left alone.
inline void setText(const Ref<Text>& target, std::string value) {
    if (Text* text = target.get())
        text->text = std::move(value);
}

}  // namespace engine
