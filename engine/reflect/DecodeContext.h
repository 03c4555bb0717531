#pragma once
// State carried through one decode of authored data. It tracks where the decoder is inside
// the document ("objects[3].components[0].speed") so any error can name the exact field.
//
// Codecs report bad input only through fail() / failExpected(), which throw FieldError with
// the current path. Every codec that descends into a member or element opens a PathScope
// for it:
//
//   DecodeContext::PathScope scope(ctx, "wheels");   // path "...wheels"
//   for (std::size_t i = 0; i < n; ++i) {
//       scope.index(i);                              // path "...wheels[i]"
//       FieldCodec<Wheel>::decode(in[i], out[i], ctx);
//   }
//
// The class is polymorphic so a loader can derive from it and carry what its own codecs need
// (a reference resolver, the scene being built); such codecs downcast the context they are
// given. A context is used by one decode at a time on one thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Json.h"

namespace engine {

class DecodeContext {
  public:
    // Pushes one step onto the context's path for as long as it lives. Scopes nest strictly
    // (they are meant to be local variables), and the context must outlive them.
    class PathScope {
      public:
        // A named member: "speed", or ".speed" after something else.
        PathScope(DecodeContext& context, std::string_view name);
        // An element of an array: "[2]".
        PathScope(DecodeContext& context, std::size_t index);
        ~PathScope();

        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

        // Sets the element index that follows this scope's step ("wheels" -> "wheels[2]");
        // calling it again replaces the index. Call it only while no inner scope is open.
        void index(std::size_t index);

      private:
        DecodeContext& context_;
        std::size_t depth_;  // path length before this scope pushed anything
    };

    DecodeContext() = default;
    virtual ~DecodeContext();

    DecodeContext(const DecodeContext&) = delete;
    DecodeContext& operator=(const DecodeContext&) = delete;

    // The current position, e.g. "wheels[2].radius"; empty at the top of the document.
    std::string path() const;

    // Throws FieldError for the current path.
    [[noreturn]] void fail(std::string_view message) const;
    // Throws FieldError "expected <what>, got <short rendering of found>".
    [[noreturn]] void failExpected(std::string_view what, const Json& found) const;
    // Rethrows an error from code that builds something out of the data being decoded (a
    // generated texture, a synthesised clip) as a FieldError here: a FieldError's own path
    // goes under the current one, any other exception's message is kept. Call it from a catch
    // block only.
    [[noreturn]] void failFromCurrentException();

  private:
    struct Step {
        std::string name;  // empty for an index step
        std::size_t index = 0;
        bool isIndex = false;
    };

    std::vector<Step> steps_;
};

}  // namespace engine
