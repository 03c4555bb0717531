/*
 * Each change first records the variable's current state in a list, which the destructor walks to
 * undo the changes.
 */
#pragma once
// Sets or clears environment variables for one test and puts the old values back afterwards.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

class EnvironmentGuard {
  public:
    EnvironmentGuard() = default;
    ~EnvironmentGuard() {
        // Newest first, so a name changed twice ends at its oldest value: from 1, set to 2 then 3,
        // it goes back to 2, then 1.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    void set(const std::string& name, const std::string& value) {
        remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        ::unsetenv(name.c_str());
    }

  private:
    void remember(const std::string& name) {
        const char* old = std::getenv(name.c_str());
        // Copied now because the caller's setenv or unsetenv may invalidate the pointer; nullopt
        // means unset, which differs from set but empty.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace engine::test
