#pragma once
// The fallback network's settings for every request made after they are set: whether the
// requests are to be treated as for a user under the age of consent (unset: not said).

#include <optional>

namespace platform {

struct RequestConfiguration {
    std::optional<bool> tagForUnderAgeOfConsent;
};

}  // namespace platform
