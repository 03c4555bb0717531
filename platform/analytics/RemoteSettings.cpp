/*
 * Holds remote settings in two stages, so that values change at a frame boundary and not in the
 * middle of a frame. fetch() fills fetched_ and marks it pending; a poll() in a later frame moves
 * it to values_ and raises the event. The typed getters go through lookUp(), which checks the
 * stored JSON against a predicate before anything is converted.
 */
#include "platform/analytics/RemoteSettings.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/services/Log.h"
#include "platform/analytics/RemoteValuesFile.h"

namespace platform {

namespace {

// Accepts whole numbers that fit an int, however the JSON stores them: 3 and 3.0 pass, 3.5 and
// 2147483648 do not. The unsigned case must come first, because is_number_integer() is also true
// for unsigned values, and 18446744073709551615 read as a signed 64-bit number would become -1 and
// pass.
bool isIntInRange(const engine::Json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        return std::isfinite(d) && std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
               d <= std::numeric_limits<int>::max();
    }
    return false;
}

// A number that converts to a float without leaving its range.
bool isFloatInRange(const engine::Json& value) {
    return value.is_number() &&
           std::fabs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool isText(const engine::Json& value) {
    return value.is_string();
}

bool isFlag(const engine::Json& value) {
    return value.is_boolean();
}

}  // namespace

RemoteSettings::RemoteSettings(std::filesystem::path remoteValuesFile, EventClock clock)
    : watch_(std::move(remoteValuesFile)), clock_(std::move(clock)) {}

void RemoteSettings::fetch() {
    fetched_ = watch_.read().settings;
    fetchFrame_ = clock_().frame;
    // Set even when the file gave no settings; the next due poll() then clears it and goes back to
    // watching the file if no values are held.
    pending_ = true;
}

void RemoteSettings::poll() {
    if (!pending_ && !values_) {
        if (std::optional<RemoteValuesFile::Contents> contents = watch_.readIfChanged();
            contents && contents->settings) {
            fetched_ = std::move(contents->settings);
            fetchFrame_ = clock_().frame;
            pending_ = true;
        }
        return;
    }
    // A fetch made in frame 5 is held back by a poll in frame 5 and delivered by one in frame 6.
    if (!pending_ || clock_().frame <= fetchFrame_)
        return;
    // Cleared before the event is raised, so a listener that calls fetch() starts a new pending
    // fetch that is not wiped afterwards.
    pending_ = false;
    // An empty fetch ends here, leaving the earlier values in effect and raising nothing.
    if (!fetched_)
        return;
    values_ = std::move(fetched_);
    fetched_.reset();
    updated.invoke();
}

bool RemoteSettings::hasKey(const std::string& key) const {
    return values_ && values_->contains(key);
}

// Returns a pointer into values_, which a later delivery replaces, so the getters convert it at
// once and do not keep it. A missing key is silent; a value that fails the predicate is logged
// with the wanted kind.
const engine::Json* RemoteSettings::lookUp(const std::string& key, const char* wanted,
                                           bool (*fits)(const engine::Json&)) const {
    if (!values_)
        return nullptr;
    const auto found = values_->find(key);
    if (found == values_->end())
        return nullptr;
    if (!fits(*found)) {
        engine::Log::get().warning("Remote setting \"" + key + "\" is not " + wanted +
                                   "; the default is used");
        return nullptr;
    }
    return &*found;
}

int RemoteSettings::getInt(const std::string& key, int fallback) const {
    const engine::Json* value = lookUp(key, "an integer", isIntInRange);
    if (!value)
        return fallback;
    // A float that passed the check is whole and in int range, so the cast loses nothing: 3.0
    // gives 3.
    return value->is_number_float() ? static_cast<int>(value->get<double>()) : value->get<int>();
}

float RemoteSettings::getFloat(const std::string& key, float fallback) const {
    const engine::Json* value = lookUp(key, "a number in the float range", isFloatInRange);
    return value ? value->get<float>() : fallback;
}

std::string RemoteSettings::getString(const std::string& key, const std::string& fallback) const {
    const engine::Json* value = lookUp(key, "a text", isText);
    return value ? value->get<std::string>() : fallback;
}

bool RemoteSettings::getBool(const std::string& key, bool fallback) const {
    const engine::Json* value = lookUp(key, "true or false", isFlag);
    return value ? value->get<bool>() : fallback;
}

}  // namespace platform
