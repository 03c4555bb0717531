#pragma once
// The stored text of a record: one compact JSON object with the record's public fields in
// declaration order, then its read-only properties. Reading assigns every known field that is
// present and skips everything else, so older or hand-edited texts still load.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/FieldError.h"
#include "engine/reflect/FieldList.h"
#include "engine/reflect/Json.h"
#include "engine/services/Log.h"

namespace DataManagementX {

// A record's read-only properties, written after its fields and never read back.
template <class T>
class RecordProperties {
  public:
    template <class R>
    RecordProperties& property(std::string name, R (T::*getter)() const) {
        entries_.emplace_back(std::move(name), [getter](const T& record) {
            return engine::Json((record.*getter)());
        });
        return *this;
    }
    void writeInto(engine::Json& out, const T& record) const {
        for (const auto& [name, get] : entries_)
            out[name] = get(record);
    }

  private:
    std::vector<std::pair<std::string, std::function<engine::Json(const T&)>>> entries_;
};

template <class T>
class RecordText {
  public:
    static std::string write(const T& record) {
        engine::Json out = engine::fieldsOf<T>().encode(record);
        properties().writeInto(out, record);
        return out.dump();
    }

    // A new record from stored text, or nothing when the text is not a JSON object.
    static std::shared_ptr<T> read(const std::string& text, std::string* problem = nullptr) {
        const engine::Json parsed = engine::Json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            if (problem)
                *problem = parsed.is_discarded() ? "not valid JSON" : "not a JSON object";
            return nullptr;
        }
        auto record = std::make_shared<T>();
        const auto& fields = engine::fieldsOf<T>();
        class Context final : public engine::DecodeContext {};
        for (const auto& [name, value] : parsed.items()) {
            if (!fields.has(name))
                continue;  // read-only properties and unknown members
            engine::Json one = engine::Json::object();
            one[name] = value;
            Context ctx;
            try {
                fields.decode(one, *record, ctx);
            } catch (const engine::FieldError& e) {
                engine::Log::get().warning(std::string("saved record: ") + e.what() +
                                           "; keeping the default");
            }
        }
        return record;
    }

  private:
    static const RecordProperties<T>& properties() {
        static const RecordProperties<T> props = [] {
            RecordProperties<T> p;
            if constexpr (requires { T::describeProperties(p); })
                T::describeProperties(p);
            return p;
        }();
        return props;
    }
};

}  // namespace DataManagementX
