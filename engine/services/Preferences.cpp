/*
 * Keeps typed values in a map and mirrors them to one JSON file. The constructor loads the file
 * once; after that, setters and deletes work in memory and raise changed_ when something really
 * differs. onFrameEnd() and onQuit() act on that flag, and a successful save() clears it. The
 * frame time recorded by onFrameEnd() is what save() uses to stamp a write, which in turn spaces
 * out the autosaves. A file that could not be read blocks writing, while one with bad content is
 * renamed.
 */
#include "engine/services/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/reflect/Json.h"
#include "engine/reflect/JsonReader.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// load() compares the name and the version with the file and moves the file aside on a mismatch,
// so changing either one makes existing players start with empty preferences.
constexpr const char* kFormatName = "korvane-preferences";
constexpr int kFormatVersion = 1;

// The JSON number for a finite float: the shortest decimal that reads back as the same float.
// JSON numbers are read as doubles, so check that decimal -> double -> float lands on the
// same float; in the rare case it does not, store the float's exact double value instead.
Json floatToJson(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char text[64];
    // For 0.1f this gives "0.1", which is stored as the double 0.1. A plain cast to double would
    // put 0.10000000149011612 in the file.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double asDouble = 0.0;
    const auto parsed = std::from_chars(text, written.ptr, asDouble);
    if (written.ec == std::errc() && parsed.ec == std::errc() &&
        static_cast<float>(asDouble) == value && std::signbit(asDouble) == std::signbit(value)) {
        return asDouble;
    }
    return static_cast<double>(value);
}

// The inverse of floatToJson(). Whole numbers are accepted as well; any other string or type gives
// nullopt, which makes load() reject the file.
std::optional<float> floatFromJson(const nlohmann::json& json) {
    if (json.is_number()) {
        // Anything below the largest float plus half a step rounds to a finite float; the
        // written form of the largest float itself reads back slightly above it.
        const double limit =
            static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        const double value = json.get<double>();
        // The largest float is 2^128 - 2^104, so the limit is 2^128 - 2^103. That exact value is a
        // tie that would round to infinity, hence the strict comparison. The written form
        // 3.4028235e38 lies between the two and passes.
        if (!(std::fabs(value) < limit)) {
            return std::nullopt;
        }
        return static_cast<float>(value);
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "nan") {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == "inf") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-inf") {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return std::nullopt;
}

std::optional<int> intFromJson(const nlohmann::json& json) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Test unsigned first, because is_number_integer() is true for unsigned values too. Read as a
    // long long, 18446744073709551615 would become -1 and pass the range check below.
    if (json.is_number_unsigned()) {
        const auto value = json.get<unsigned long long>();
        return value <= static_cast<unsigned long long>(kMax)
                   ? std::optional(static_cast<int>(value))
                   : std::nullopt;
    }
    // The parser stores negative integers as signed, so they arrive here. A number written as 3.0
    // is a floating-point value and falls through to nullopt.
    if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        return value >= kMin && value <= kMax ? std::optional(static_cast<int>(value))
                                              : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    load();
}

void Preferences::set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
        changed_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        changed_ = true;
    }
}

void Preferences::setInt(const std::string& key, int value) {
    set(key, value);
}
void Preferences::setFloat(const std::string& key, float value) {
    set(key, value);
}
void Preferences::setString(const std::string& key, std::string value) {
    set(key, std::move(value));
}

// A key that holds another type gives the fallback, without conversion: after setFloat("x", 2.0f),
// getInt("x", 5) returns 5.
int Preferences::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : fallback;
}

std::string Preferences::getString(const std::string& key, std::string fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : fallback;
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Preferences::deleteKey(const std::string& key) {
    // Deleting a key that is not there leaves changed_ alone and so causes no write.
    if (values_.erase(key) != 0) {
        changed_ = true;
    }
}

void Preferences::deleteAll() {
    if (!values_.empty()) {
        values_.clear();
        changed_ = true;
    }
}

bool Preferences::save() {
    // Stamped before the outcome is known, so failed and refused attempts are throttled too.
    // Before the first onFrameEnd() there is no frame time, and the stamp stays empty.
    lastWriteTime_ = lastFrameTime_;
    if (unreadable_) {
        // Said once at load: the file there is not ours to replace.
        writeFailing_ = true;
        writeError_ = unreadableReason_;
        return false;
    }

    // The keys are unique and sorted already: append them instead of looking each one up.
    Json values = Json::object();
    auto& members = values.get_ref<Json::object_t&>();
    members.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        // The member name records the type, so a float of 2.0 comes back as a float and not as an
        // int.
        Json entry = Json::object();
        if (const int* i = std::get_if<int>(&value)) {
            entry["int"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry["float"] = floatToJson(*f);
        } else {
            entry["string"] = std::get<std::string>(value);
        }
        members.Container::emplace_back(key, std::move(entry));
    }
    Json document = Json::object();
    document["format"] = kFormatName;
    document["version"] = kFormatVersion;
    // members refers into values, so all entries must be added before this move.
    document["values"] = std::move(values);

    // Replace invalid UTF-8 in strings rather than throwing: a bad byte must not cost the save.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!AtomicFile::write(file_, text, &error)) {
        // Once per stretch of failures: the autosave retries every interval, quietly.
        if (!writeFailing_) {
            Log::get().error("Preferences: " + error +
                             "; the changes are kept in memory and saving is tried again");
        }
        writeFailing_ = true;
        writeError_ = error;
        return false;
    }
    // The flag still tells how the previous attempt ended, so it has to be tested before it is
    // cleared.
    if (writeFailing_) {
        Log::get().info("Preferences: saving works again, wrote '" + file_.string() + "'");
    }
    writeFailing_ = false;
    writeError_.clear();
    changed_ = false;
    return true;
}

void Preferences::onFrameEnd(double realTimeSeconds) {
    const std::optional<double> previousWrite = lastWriteTime_;
    // Set before save() runs, because save() takes it as the time of the write.
    lastFrameTime_ = realTimeSeconds;
    if (!changed_) {
        return;
    }
    // After a write at 10.0, a change made at 10.4 waits for the first frame at 11.0 or later.
    if (!previousWrite || realTimeSeconds < *previousWrite ||
        realTimeSeconds - *previousWrite >= kAutosaveIntervalSeconds) {
        save();
    }
}

void Preferences::onQuit() {
    // The autosave interval is ignored here, so a change made right after an autosave is still
    // written.
    if (changed_) {
        save();
    }
}

void Preferences::load() {
    std::error_code ec;
    // Links are not followed, so a link whose target is missing counts as present and goes on to
    // the read instead of passing for a first run.
    const auto status = fs::symlink_status(file_, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        return;  // no file yet: a first run
    }

    // A file that cannot be read may still hold the player's progress: keep it where it is
    // and never write over it in this run.
    std::string error;
    const std::optional<std::string> text = AtomicFile::read(file_, &error);
    if (!text) {
        unreadable_ = true;
        unreadableReason_ = error + "; the file is left as it is";
        Log::get().error("Preferences: " + error +
                         "; running on defaults in memory, the file is left as it is and not "
                         "written this run");
        return;
    }
    // Sorted members: the file may hold many keys, and look-ups stay logarithmic.
    JsonReadError readError;
    const std::optional<nlohmann::json> parsed =
        JsonReader::parse<nlohmann::json>(*text, {}, &readError);
    if (!parsed) {
        moveCorruptFileAside("it is not valid JSON (" + readError.message + ")");
        return;
    }
    const nlohmann::json& document = *parsed;
    // The object test must come first, because value() throws on anything else. A missing "format"
    // becomes null, which does not match.
    if (!document.is_object() || document.value("format", nlohmann::json()) != kFormatName) {
        moveCorruptFileAside(std::string("it is not a \"") + kFormatName + "\" file");
        return;
    }
    const nlohmann::json version = document.value("version", nlohmann::json());
    if (!version.is_number_integer() || version.get<long long>() != kFormatVersion) {
        moveCorruptFileAside(
            "its version is " +
            version.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ", expected " +
            std::to_string(kFormatVersion));
        return;
    }
    const auto valuesIt = document.find("values");
    if (valuesIt == document.end() || !valuesIt->is_object()) {
        moveCorruptFileAside("\"values\" is missing or not an object");
        return;
    }

    // The members come sorted, so each one goes in at the end of the map.
    std::map<std::string, Value> loaded;
    // Entries gather in a local map that replaces values_ after the last one has passed. One bad
    // entry therefore leaves the preferences empty, not half loaded.
    for (const auto& [key, entry] : valuesIt->items()) {
        const std::string where = "value \"" + key + "\"";
        // The size check also guarantees that entry.begin() below has a member to point to.
        if (!entry.is_object() || entry.size() != 1) {
            moveCorruptFileAside(where + " is not an object with one typed member");
            return;
        }
        const std::string& type = entry.begin().key();
        const nlohmann::json& raw = entry.begin().value();
        if (type == "int") {
            const std::optional<int> value = intFromJson(raw);
            if (!value) {
                moveCorruptFileAside(where + " is not a 32-bit integer");
                return;
            }
            loaded.emplace_hint(loaded.end(), key, *value);
        } else if (type == "float") {
            const std::optional<float> value = floatFromJson(raw);
            if (!value) {
                moveCorruptFileAside(where + " is not a float");
                return;
            }
            loaded.emplace_hint(loaded.end(), key, *value);
        } else if (type == "string") {
            if (!raw.is_string()) {
                moveCorruptFileAside(where + " is not a string");
                return;
            }
            loaded.emplace_hint(loaded.end(), key, raw.get<std::string>());
        } else {
            moveCorruptFileAside(where + " has unknown type \"" + type + "\"");
            return;
        }
    }
    // changed_ stays false, since memory and file now agree.
    values_ = std::move(loaded);
}

// load() calls this while values_ is still empty and returns right after, which is how the
// preferences start empty.
void Preferences::moveCorruptFileAside(const std::string& reason) {
    std::string message = "Preferences: could not load '" + file_.string() + "': " + reason;
    fs::path aside;
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path candidate = file_;
        candidate += ".corrupt-" + std::to_string(n);
        // Looks at the link itself, so even a dangling link counts as a taken name.
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            aside = std::move(candidate);
            break;
        }
    }
    if (!aside.empty()) {
        // A successful rename clears ec, so an error left by the probes above does not reach the
        // check below.
        fs::rename(file_, aside, ec);
    }
    // unreadable_ is not set on this path, so save() may still write to the original name.
    if (aside.empty() || ec) {
        message += "; could not move it aside";
        if (ec) {
            message += " (" + ec.message() + ")";
        }
        message += ", it will be overwritten on the next save";
    } else {
        message += "; moved it to '" + aside.string() + "'";
    }
    message += "; starting with empty preferences";
    Log::get().warning(message);
}

}  // namespace engine
