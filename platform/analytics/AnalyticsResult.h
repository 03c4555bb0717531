#pragma once
// What the engine analytics answers for a custom event.

#include <string_view>

namespace platform {

enum class AnalyticsResult {
    Ok,            // accepted (recorded)
    InvalidData,   // empty event name or key, or a number JSON cannot hold
    TooManyItems,  // more parameters than an event may carry
    WriteFailed,   // accepted but could not be recorded
};

constexpr std::string_view analyticsResultName(AnalyticsResult result) {
    switch (result) {
        case AnalyticsResult::Ok:
            return "Ok";
        case AnalyticsResult::InvalidData:
            return "InvalidData";
        case AnalyticsResult::TooManyItems:
            return "TooManyItems";
        case AnalyticsResult::WriteFailed:
            return "WriteFailed";
    }
    return "Unknown";
}

}  // namespace platform
