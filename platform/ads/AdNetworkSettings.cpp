/*
 * Turns one network's section of a JSON file into a settings object that starts out with the
 * defaults. Each member is checked on its own and written only when its kind and range fit, so one
 * bad value costs a warning and leaves the others in force.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <limits>
#include <string>
#include <system_error>

#include "engine/reflect/Json.h"
#include "engine/services/JsonSettingsFile.h"
#include "engine/services/Log.h"

namespace platform {

namespace {

using engine::Json;

// An absent member returns silently, so whatever default the caller passed in stays.
class Reader {
  public:
    Reader(const Json& section, std::string where) : section_(section), where_(std::move(where)) {}

    void number(const char* name, double& value, double low, double high) {
        const auto found = section_.find(name);
        if (found == section_.end())
            return;
        // The kind is tested before the value is read, and both bounds are allowed: a fillRate of
        // 1 passes, 1.5 is refused.
        if (!found->is_number() || found->get<double>() < low || found->get<double>() > high) {
            warn(name, "a number from " + shortText(low) + " to " + shortText(high));
            return;
        }
        value = found->get<double>();
    }

    void seed(std::uint32_t& value) {
        const auto found = section_.find("seed");
        if (found == section_.end())
            return;
        // Compared as a signed 64-bit number so that -1 and 4294967296 are seen as out of range;
        // cast first, they would wrap to valid seeds.
        if (!found->is_number_integer() || found->get<std::int64_t>() < 0 ||
            found->get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            warn("seed", "a whole number from 0 to 4294967295");
            return;
        }
        value = static_cast<std::uint32_t>(found->get<std::int64_t>());
    }

    void error(AdError& value) {
        const auto found = section_.find("loadError");
        if (found == section_.end())
            return;
        // A missing code or message reads as null and fails its kind test, so the error is taken
        // whole or not at all.
        if (!found->is_object() || !found->value("code", Json()).is_number_integer() ||
            !found->value("message", Json()).is_string()) {
            warn("loadError", "an object with a whole-number \"code\" and a text \"message\"");
            return;
        }
        value = AdError{found->at("code").get<int>(), found->at("message").get<std::string>()};
    }

  private:
    // to_string gives six decimals. The trailing zeros go, then a bare point, so 86400.000000 ends
    // as 86400; the point stops the erasing before the zeros of the whole part.
    static std::string shortText(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
    void warn(const char* name, const std::string& wanted) {
        engine::Log::get().warning(where_ + ": \"" + name + "\" is not " + wanted +
                                   "; the default is used");
    }

    // Only a reference: the JSON document in read() has to outlive the reader.
    const Json& section_;
    std::string where_;
};

constexpr double kLongest = 24.0 * 3600.0;

}  // namespace

AdNetworkSettings AdNetworkSettings::read(const std::filesystem::path& file,
                                          const std::string& network) {
    AdNetworkSettings settings;
    const std::optional<Json> read =
        engine::JsonSettingsFile::readObject(file, "Ad network settings");
    if (!read)
        return settings;
    const Json& document = *read;
    const auto section = document.find(network);
    if (section == document.end())
        return settings;
    const std::string where = file.string() + ", \"" + network + "\"";
    if (!section->is_object()) {
        engine::Log::get().warning(where + " is not an object; the defaults are used");
        return settings;
    }
    Reader reader(*section, where);
    reader.number("initSeconds", settings.initSeconds, 0.0, kLongest);
    reader.number("loadSeconds", settings.loadSeconds, 0.0, kLongest);
    reader.number("fillRate", settings.fillRate, 0.0, 1.0);
    reader.error(settings.loadError);
    reader.number("displayFailureRate", settings.displayFailureRate, 0.0, 1.0);
    reader.number("videoSeconds", settings.videoSeconds, 0.0, kLongest);
    reader.seed(settings.seed);
    reader.number("revenue", settings.revenue, 0.0, 1.0e6);
    return settings;
}

}  // namespace platform
