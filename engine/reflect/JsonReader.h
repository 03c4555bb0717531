#pragma once
// Reading JSON text from files and stored data. Every reader of the game's files and stored
// texts parses through here, so they all refuse the same things the same way:
//
//   - text that is not JSON, and numbers a double cannot hold (1e999),
//   - arrays and objects nested deeper than kMaxDepth levels.
//
// Parsing itself does not recurse, but copying, comparing and printing a JSON value do, and
// so do the decoders that walk what was read; the depth limit keeps all of that far from the
// end of the stack whatever the input. The deepest file in content/ nests 20 levels.
// Header only: the preference storage in engine/services reads through it too.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Json.h"

namespace engine {

// Why a text was refused: a message without the JSON library's error id ("syntax error while
// parsing value ...", "... nested deeper than 128 levels") and, for errors in the text itself,
// the count of bytes read when reading stopped.
struct JsonReadError {
    std::string message;
    std::optional<std::size_t> bytesRead;
};

struct JsonReadOptions {
    bool comments = false;  // allow "//" and "/* */" comments (content files)
    bool wholeText = true;  // false: read the first value and ignore what follows it
};

class JsonReader {
  public:
    // Arrays and objects inside each other up to this many levels are read; deeper is an error.
    static constexpr int kMaxDepth = 128;

    using Options = JsonReadOptions;

    // The value in `text`, or nullopt with the reason in `error`. J is Json (members in the
    // order written) or nlohmann::json (members sorted, found in logarithmic time: for large
    // maps such as the preference file).
    template <class J = Json>
    static std::optional<J> parse(std::string_view text, Options options = {},
                                  JsonReadError* error = nullptr);

    // The library's exception text without its "[json.exception.xxx.nnn] " prefix.
    static std::string plainMessage(const std::string& what) {
        if (what.starts_with("[json.exception.")) {
            if (const auto end = what.find("] "); end != std::string::npos)
                return what.substr(end + 2);
        }
        return what;
    }
};

namespace detail {

// Builds the value through the library's own DOM builder, counting how deep it is.
template <class J>
class DepthLimitedBuilder {
  public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    explicit DepthLimitedBuilder(J& root) : dom_(root, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(string_t& value) { return dom_.string(value); }
    bool binary(binary_t& value) { return dom_.binary(value); }
    bool key(string_t& value) { return dom_.key(value); }
    bool start_object(std::size_t size) { return enter() && dom_.start_object(size); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t byte, const std::string& /*token*/, const Exception& e) {
        error_ = JsonReadError{JsonReader::plainMessage(e.what()), byte};
        return false;
    }

    const std::optional<JsonReadError>& error() const { return error_; }

  private:
    bool enter() {
        if (++depth_ <= JsonReader::kMaxDepth)
            return true;
        error_ = JsonReadError{"arrays and objects nested deeper than " +
                                   std::to_string(JsonReader::kMaxDepth) + " levels",
                               std::nullopt};
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<J> dom_;
    int depth_ = 0;
    std::optional<JsonReadError> error_;
};

}  // namespace detail

template <class J>
std::optional<J> JsonReader::parse(std::string_view text, Options options, JsonReadError* error) {
    J result;
    detail::DepthLimitedBuilder<J> builder(result);
    bool ok = false;
    try {
        ok = J::sax_parse(text.data(), text.data() + text.size(), &builder,
                          nlohmann::detail::input_format_t::json, options.wholeText,
                          options.comments);
    } catch (const nlohmann::json::exception& e) {
        // The DOM builder reports some limits by throwing (a container too large to hold).
        if (error)
            *error = JsonReadError{plainMessage(e.what()), std::nullopt};
        return std::nullopt;
    }
    if (!ok || builder.error()) {
        if (error)
            *error = builder.error().value_or(JsonReadError{"not valid JSON", std::nullopt});
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
