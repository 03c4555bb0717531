/*
 * Keeps entries in insertion order and finds them by a linear search. Every constructor entry goes
 * through set(), so a key occurs once and the last value given for it wins.
 */
#include "platform/analytics/ParameterMap.h"

#include <algorithm>

namespace platform {

ParameterMap::ParameterMap(std::initializer_list<ParameterEntry> entries) {
    for (const ParameterEntry& entry : entries)
        set(entry.key, entry.value);
}

// Out of line: ParameterEntry is complete only here (clang's vector needs it for size()).
std::size_t ParameterMap::size() const {
    return entries_.size();
}

bool ParameterMap::empty() const {
    return entries_.empty();
}

// A known key keeps its position: setting a, b, then a again leaves a first with the new value.
void ParameterMap::set(std::string key, ParameterValue value) {
    for (ParameterEntry& entry : entries_) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    entries_.push_back({std::move(key), std::move(value)});
}

// The pointer is into entries_, so a later set() can invalidate it.
const ParameterValue* ParameterMap::find(const std::string& key) const {
    for (const ParameterEntry& entry : entries_) {
        if (entry.key == key)
            return &entry.value;
    }
    return nullptr;
}

engine::Json ParameterMap::toJson() const {
    // Starts as an object so an empty map, nested or not, gives {} and not null.
    engine::Json object = engine::Json::object();
    for (const ParameterEntry& entry : entries_) {
        if (const auto* text = std::get_if<std::string>(&entry.value))
            object[entry.key] = *text;
        else
            object[entry.key] = std::get<ParameterMap>(entry.value).toJson();
    }
    return object;
}

bool ParameterMap::operator==(const ParameterMap& other) const {
    return entries_ == other.entries_;
}

}  // namespace platform
