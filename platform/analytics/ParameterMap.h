#pragma once
// The parameters of a parameter-service event: text keys, each holding a text or a nested map
// of the same kind, in the order they were given. Setting a key that is already there replaces
// its value in place.
//
//   ParameterMap{{"Lvl_3", "Complete"}}                               // { Lvl_3: Complete }
//   ParameterMap{{"Lvl_3", ParameterMap{{"Complete", "01:40"}}}}     // { Lvl_3: { Complete: 01:40
//   } }

#include <cstddef>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "engine/reflect/Json.h"

namespace platform {

struct ParameterEntry;

class ParameterMap {
  public:
    ParameterMap() = default;
    ParameterMap(std::initializer_list<ParameterEntry> entries);

    void set(std::string key, std::variant<std::string, ParameterMap> value);
    // The value under the key, or nullptr.
    const std::variant<std::string, ParameterMap>* find(const std::string& key) const;

    const std::vector<ParameterEntry>& entries() const { return entries_; }
    std::size_t size() const;
    bool empty() const;

    // A JSON object with the same keys in the same order; texts become strings, maps objects.
    engine::Json toJson() const;

    bool operator==(const ParameterMap& other) const;

  private:
    std::vector<ParameterEntry> entries_;
};

using ParameterValue = std::variant<std::string, ParameterMap>;

struct ParameterEntry {
    std::string key;
    ParameterValue value;

    bool operator==(const ParameterEntry&) const = default;
};

}  // namespace platform
