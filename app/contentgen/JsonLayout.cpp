/*
 * Turns a JSON value into indented text by walking it recursively and appending to one string.
 * Each value goes on one line if its shape and length allow; otherwise its brackets open up and
 * the children face the same choice two spaces deeper.
 */
#include "app/contentgen/JsonLayout.h"

namespace app::contentgen {

namespace {

using engine::Json;

bool isPlain(const Json& v) {
    return !v.is_object() && !v.is_array();
}

// An array takes plain values and small objects, an object takes plain values and arrays of up to
// four. An array directly inside an array, or an object directly inside an object, doesn't fit,
// even when empty.
bool fitsOnOneLine(const Json& v) {
    if (v.is_array()) {
        if (v.size() > 16)
            return false;
        for (const Json& e : v) {
            if (!isPlain(e) && !(e.is_object() && e.size() <= 4 && fitsOnOneLine(e)))
                return false;
        }
        return true;
    }
    if (v.is_object()) {
        if (v.size() > 4)
            return false;
        for (const auto& [key, e] : v.items()) {
            if (!isPlain(e) && !(e.is_array() && fitsOnOneLine(e) && e.size() <= 4))
                return false;
        }
        return true;
    }
    return true;
}

std::string inlineText(const Json& v) {
    if (v.is_object() && !v.empty()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, e] : v.items()) {
            out += first ? "" : ", ";
            first = false;
            out += Json(key).dump() + ": " + inlineText(e);
        }
        return out + "}";
    }
    if (v.is_array() && !v.empty()) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i)
            out += (i ? ", " : "") + inlineText(v[i]);
        return out + "]";
    }
    return v.dump();
}

bool allPlain(const Json& v) {
    for (const Json& e : v) {
        if (!isPlain(e))
            return false;
    }
    return true;
}

constexpr std::size_t kLineWidth = 100;

void write(const Json& v, int indent, std::string& out) {
    // A list of plain values stays on one line whatever its length; neither the 16-element limit
    // nor the line width applies to it.
    if (isPlain(v) || v.empty() || (v.is_array() && allPlain(v))) {
        out += inlineText(v);
        return;
    }
    if (fitsOnOneLine(v)) {
        const std::string text = inlineText(v);
        // Counts the indent and the value's own text, not a key before it: at indent 4, 96
        // characters fit and 97 break.
        if (text.size() + static_cast<std::size_t>(indent) <= kLineWidth) {
            out += text;
            return;
        }
    }
    // The opening bracket gets no padding, because the caller has already written the indent or
    // the key in front of it.
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const std::string close(static_cast<std::size_t>(indent), ' ');
    if (v.is_array()) {
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += pad;
            write(v[i], indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += close + "]";
        return;
    }
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [key, e] : v.items()) {
        out += pad + Json(key).dump() + ": ";
        write(e, indent + 2, out);
        out += ++i < v.size() ? ",\n" : "\n";
    }
    out += close + "}";
}

}  // namespace

std::string layoutJson(const engine::Json& value) {
    std::string out;
    write(value, 0, out);
    return out;
}

}  // namespace app::contentgen
