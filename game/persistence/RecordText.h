#pragma once
// The stored text of a record: one compact JSON object with the record's public fields in
// declaration order, then its read-only properties. Reading assigns every known field that is
// present and skips everything else, so older or hand-edited texts still load. A record type
// may declare `static void checkRead(T&, std::vector<std::string>& problems)` to bring values
// read into their range (see clampOnRead).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/FieldError.h"
#include "engine/reflect/FieldList.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonReader.h"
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

// What reading a stored text found besides the record: whether the text was one JSON object
// and every member that could not be read as it stands (wrong type, out of range, brought
// into range on reading).
struct RecordReadReport {
    bool wholeObject = true;
    std::string textProblem;            // why the text is not a JSON object, when it is not
    std::vector<std::string> problems;  // one line per member
    bool clean() const { return wholeObject && problems.empty(); }
    std::string summary() const {
        std::string out = wholeObject ? std::string() : textProblem;
        for (const std::string& p : problems)
            out += (out.empty() ? "" : "; ") + p;
        return out;
    }
};

// For a record's checkRead: brings `value` into lowest..highest and says so in `problems`.
inline void clampOnRead(int& value, int lowest, int highest, const char* name,
                        std::vector<std::string>& problems) {
    if (value >= lowest && value <= highest)
        return;
    const int clamped = value < lowest ? lowest : highest;
    problems.push_back(std::string(name) + ": " + std::to_string(value) + " is outside " +
                       std::to_string(lowest) + ".." + std::to_string(highest) + ", read as " +
                       std::to_string(clamped));
    value = clamped;
}

template <class T>
class RecordText {
  public:
    static std::string write(const T& record) {
        engine::Json out = engine::fieldsOf<T>().encode(record);
        properties().writeInto(out, record);
        return out.dump();
    }

    // A new record from stored text, or nothing when the text is not a JSON object (or nests
    // deeper than engine::JsonReader::kMaxDepth). Members that cannot be read keep their
    // defaults and values brought into range say so, each with a warning.
    static std::shared_ptr<T> read(const std::string& text, std::string* problem = nullptr) {
        RecordReadReport report;
        const std::optional<engine::Json> parsed = parseObject(text, report);
        if (!parsed) {
            if (problem)
                *problem = report.textProblem;
            return nullptr;
        }
        auto record = readObject(*parsed, report);
        for (const std::string& p : report.problems)
            engine::Log::get().warning("saved record: " + p);
        return record;
    }

    // A record with every member that can be read from the text, even when the text as a
    // whole is not a JSON object (a damaged byte, a cut-off end): each field's name is looked
    // for and the value after it read on its own. Never null; `report` says what was lost.
    static std::shared_ptr<T> readMembers(const std::string& text, RecordReadReport& report) {
        if (const std::optional<engine::Json> parsed = parseObject(text, report))
            return readObject(*parsed, report);
        auto record = std::make_shared<T>();
        for (const std::string& name : engine::fieldsOf<T>().names()) {
            if (std::optional<engine::Json> value = findMember(text, name))
                decodeMember(name, *value, *record, report);
        }
        checkRead(*record, report);
        return record;
    }

  private:
    static std::optional<engine::Json> parseObject(const std::string& text,
                                                   RecordReadReport& report) {
        engine::JsonReadError error;
        std::optional<engine::Json> parsed = engine::JsonReader::parse(text, {}, &error);
        if (!parsed || !parsed->is_object()) {
            report.wholeObject = false;
            report.textProblem = !parsed ? "not valid JSON" : "not a JSON object";
            return std::nullopt;
        }
        return parsed;
    }

    static std::shared_ptr<T> readObject(const engine::Json& parsed, RecordReadReport& report) {
        auto record = std::make_shared<T>();
        const auto& fields = engine::fieldsOf<T>();
        for (const auto& [name, value] : parsed.items()) {
            if (!fields.has(name))
                continue;  // read-only properties and unknown members
            decodeMember(name, value, *record, report);
        }
        checkRead(*record, report);
        return record;
    }

    static void decodeMember(const std::string& name, const engine::Json& value, T& record,
                             RecordReadReport& report) {
        engine::Json one = engine::Json::object();
        one[name] = value;
        class Context final : public engine::DecodeContext {};
        Context ctx;
        try {
            engine::fieldsOf<T>().decode(one, record, ctx);
        } catch (const engine::FieldError& e) {
            report.problems.push_back(e.what());
        }
    }

    // The value after the first "name": in a text that is not JSON as a whole.
    static std::optional<engine::Json> findMember(const std::string& text,
                                                  const std::string& name) {
        const std::string quoted = "\"" + name + "\"";
        // A few tries are plenty for a damaged record; a hostile text does not get to make
        // this quadratic.
        constexpr int kMostTries = 8;
        int tries = 0;
        for (auto at = text.find(quoted); at != std::string::npos && tries++ < kMostTries;
             at = text.find(quoted, at + 1)) {
            std::size_t i = at + quoted.size();
            auto skipSpace = [&] {
                while (i < text.size() &&
                       (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
                    ++i;
            };
            skipSpace();
            if (i >= text.size() || text[i] != ':')
                continue;
            ++i;
            skipSpace();
            engine::JsonReader::Options options;
            options.wholeText = false;
            if (auto value = engine::JsonReader::parse(std::string_view(text).substr(i), options))
                return value;
        }
        return std::nullopt;
    }

    static void checkRead(T& record, RecordReadReport& report) {
        if constexpr (requires { T::checkRead(record, report.problems); })
            T::checkRead(record, report.problems);
    }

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
