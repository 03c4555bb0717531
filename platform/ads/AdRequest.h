#pragma once
// One ad request of the fallback network: the extra key/value pairs it carries, such as
// "npa" = "1" (non-personalised ads only). Adding a key twice keeps the last value.

#include <map>
#include <optional>
#include <string>

namespace platform {

class AdRequest {
  public:
    AdRequest& addExtra(const std::string& key, const std::string& value) {
        extras_[key] = value;
        return *this;
    }
    std::optional<std::string> extra(const std::string& key) const {
        const auto found = extras_.find(key);
        if (found == extras_.end())
            return std::nullopt;
        return found->second;
    }
    const std::map<std::string, std::string>& extras() const { return extras_; }

  private:
    std::map<std::string, std::string> extras_;
};

}  // namespace platform
