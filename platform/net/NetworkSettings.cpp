/*
 * Reads the network settings from a JSON file, starting from the defaults and overwriting one
 * member at a time. Each member is judged by itself: a missing one is passed over silently, an
 * unusable one is named in a warning and keeps its default, and the rest are still read.
 */
#include "platform/net/NetworkSettings.h"

#include <arpa/inet.h>

#include <optional>
#include <system_error>

#include "engine/reflect/Json.h"
#include "engine/services/JsonSettingsFile.h"
#include "engine/services/Log.h"

namespace platform {

namespace {

void warn(const std::filesystem::path& file, const char* member, const char* wanted) {
    engine::Log::get().warning("Network settings " + file.string() + ": \"" + member +
                               "\" is not " + wanted + "; the default is used");
}

}  // namespace

NetworkSettings NetworkSettings::read(const std::filesystem::path& file) {
    NetworkSettings settings;
    const std::optional<engine::Json> read =
        engine::JsonSettingsFile::readObject(file, "Network settings");
    if (!read)
        return settings;
    const engine::Json& document = *read;
    if (const auto r = document.find("reachability"); r != document.end()) {
        const std::string value = r->is_string() ? r->get<std::string>() : "";
        if (value == "system")
            settings.reachability = ReachabilityOverride::System;
        else if (value == "offline")
            settings.reachability = ReachabilityOverride::Offline;
        else if (value == "online")
            settings.reachability = ReachabilityOverride::Online;
        else
            warn(file, "reachability", "\"system\", \"offline\" or \"online\"");
    }
    if (const auto a = document.find("pingAddress"); a != document.end()) {
        in_addr parsed{};
        // The type is tested first, since reading a string out of a number would throw. inet_pton
        // takes dotted IPv4 text, so a host name such as "localhost" ends in the warning;
        // Pinger::start() parses the address the same way.
        if (a->is_string() && ::inet_pton(AF_INET, a->get<std::string>().c_str(), &parsed) == 1)
            settings.pingAddress = a->get<std::string>();
        else
            warn(file, "pingAddress", "an IPv4 address");
    }
    if (const auto p = document.find("pingPort"); p != document.end()) {
        // The range is checked on 64 bits before narrowing to int: 4294967349 would otherwise wrap
        // to 53 and pass as a port.
        if (p->is_number_integer() && p->get<std::int64_t>() >= 1 &&
            p->get<std::int64_t>() <= 65535)
            settings.pingPort = p->get<int>();
        else
            warn(file, "pingPort", "a port from 1 to 65535");
    }
    if (const auto t = document.find("pingTimeoutSeconds"); t != document.end()) {
        // Whole numbers count too, so 2 is read as 2.0; 0 is refused and 60 is still taken.
        if (t->is_number() && t->get<double>() > 0.0 && t->get<double>() <= 60.0)
            settings.pingTimeoutSeconds = t->get<double>();
        else
            warn(file, "pingTimeoutSeconds", "a number of seconds above 0, at most 60");
    }
    return settings;
}

}  // namespace platform
