/*
 * Settles where the game's files go, checks web addresses before they reach the opener, and keeps
 * the sleep timeout and screen size within their ranges. The two folder paths are fixed in the
 * constructor, while the folders themselves are made or rechecked whenever a path is asked for.
 * The address check only yields a verdict and a reason; openURL() does the logging and calls the
 * opener. Refused input leaves the stored state as it was.
 */
#include "engine/services/Application.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/services/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "korvane-wash";

// An environment variable holding an absolute path, or nullopt.
std::optional<fs::path> absolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    fs::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

// Tries the XDG variable, then HOME, then the temp folder. The app's own folder name is added in
// each case, but underHome only below HOME, since an XDG variable already names the data or cache
// root.
fs::path defaultFolder(const char* xdgVariable, const fs::path& underHome) {
    if (auto xdg = absolutePathFromEnvironment(xdgVariable)) {
        return *xdg / kFolderName;
    }
    if (auto home = absolutePathFromEnvironment("HOME")) {
        return *home / underHome / kFolderName;
    }
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    // On failure the returned path is empty, and joining the name to it would give a relative
    // folder that depends on the working directory.
    if (ec) {
        temp = "/tmp";
    }
    return temp / kFolderName;
}

// The text with control and non-ASCII bytes written as \xNN, so a refused address can be
// shown in the log without breaking the line.
std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, and a negative value would index before kHex. A line feed,
        // 0x0a, is written as \x0a: high half 0, low half a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Returns false in every case, so a check can store its reason and return in one statement.
bool refuse(std::string* reason, std::string text) {
    if (reason != nullptr) {
        *reason = std::move(text);
    }
    return false;
}

bool isHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("-._~%!$&'()*+,;=").find(c) != std::string_view::npos;
}

bool isValidPort(std::string_view port) {
    // Five digits at most keep value at 99999 or below, so it cannot overflow. An empty port gives
    // 0 and passes, which covers both a missing port and a bare trailing colon.
    if (port.size() > 5) {
        return false;
    }
    int value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

}  // namespace

// settings_ is declared before the members that read it, so it is already filled when they are
// initialised. The settings parameter has been moved from by then and must not be used in the
// later initialisers.
Application::Application(AppSettings settings, std::unique_ptr<UrlOpener> opener)
    : settings_(std::move(settings)),
      opener_(std::move(opener)),
      dataFolder_(settings_.dataFolder.empty() ? defaultDataFolder() : settings_.dataFolder),
      cacheFolder_(settings_.cacheFolder.empty() ? defaultCacheFolder() : settings_.cacheFolder),
      device_(settings_.deviceMemoryMB, settings_.screenRefreshRate),
      screenWidth_(settings_.screenWidth),
      screenHeight_(settings_.screenHeight) {}

bool Application::isOpenableUrl(std::string_view url, std::string* reason) {
    // The whole address is scanned first, path and query included, so the steps below see only
    // bytes 0x21 to 0x7e.
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return refuse(reason, "it contains whitespace or control characters");
        }
        if (byte >= 0x80) {
            return refuse(reason, "it contains non-ASCII characters (percent-encode them)");
        }
    }
    // The first colon ends the scheme, so host:80/x is read as having the scheme "host" and is
    // refused.
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return refuse(reason, "it has no scheme; only http and https addresses can be opened");
    }
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "http" && scheme != "https") {
        return refuse(reason, "only http and https addresses can be opened");
    }
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") {
        return refuse(reason, "it has no host");
    }
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Drops user information up to the last @, so that the checks below apply to the host and port
    // alone: user:pw@host:80 leaves host:80.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }

    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        // An IPv6 literal: "[::1]" or "[::1]:8080".
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return refuse(reason, "its IPv6 host has no closing ']'");
        }
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            return refuse(reason, "it has characters after its IPv6 host");
        }
        port = after.empty() ? after : after.substr(1);
        for (const char c : host) {
            if (std::isxdigit(static_cast<unsigned char>(c)) == 0 && c != ':' && c != '.') {
                return refuse(reason, "its IPv6 host is malformed");
            }
        }
    } else {
        const std::size_t portColon = authority.rfind(':');
        host = authority.substr(0, portColon);
        if (portColon != std::string_view::npos) {
            port = authority.substr(portColon + 1);
        }
        for (const char c : host) {
            if (!isHostCharacter(c)) {
                return refuse(reason, "its host contains characters a host cannot have");
            }
        }
    }
    if (host.empty()) {
        return refuse(reason, "it has no host");
    }
    if (!isValidPort(port)) {
        return refuse(reason, "its port is not a number from 0 to 65535");
    }
    return true;
}

bool Application::openURL(const std::string& url) {
    std::string reason;
    if (!isOpenableUrl(url, &reason)) {
        Log::get().warning("Application.openURL: refused '" + printable(url) + "': " + reason);
        return false;
    }
    if (!opener_) {
        // The url has passed the check, so it holds only printable ASCII and can be logged without
        // printable().
        Log::get().error("Application.openURL: no URL opener, cannot open '" + url + "'");
        return false;
    }
    return opener_->open(url);
}

fs::path Application::defaultDataFolder() {
    return defaultFolder("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path Application::defaultCacheFolder() {
    return defaultFolder("XDG_CACHE_HOME", ".cache");
}

const fs::path& Application::ensureFolder(fs::path& folder, FolderState& state,
                                          std::string_view what) {
    std::error_code ec;
    // A folder made before is checked again: the player may have removed it meanwhile.
    if (state.made && fs::is_directory(folder, ec))
        return folder;
    // A folder that already exists is no error here, so the first call also accepts one left by an
    // earlier run.
    fs::create_directories(folder, ec);
    if (ec) {
        // Tried again on the next call: the folder may become possible later.
        state.made = false;
        if (!state.failureReported)
            Log::get().error("Application: could not create the " + std::string(what) +
                             " folder '" + folder.string() + "': " + ec.message());
        state.failureReported = true;
    } else {
        state.made = true;
        state.failureReported = false;
    }
    // The path is returned even when the folder could not be made; the result itself does not tell
    // the caller.
    return folder;
}

const fs::path& Application::persistentDataPath() {
    return ensureFolder(dataFolder_, dataFolderState_, "persistent data");
}

const fs::path& Application::temporaryCachePath() {
    return ensureFolder(cacheFolder_, cacheFolderState_, "temporary cache");
}

void Application::setSleepTimeout(int timeout) {
    if (timeout < 0 && timeout != kSleepNever && timeout != kSleepSystemSetting) {
        Log::get().warning("Application.setSleepTimeout: " + std::to_string(timeout) +
                           " is neither seconds, kSleepNever nor kSleepSystemSetting; ignored");
        return;
    }
    sleepTimeout_ = timeout;
}

void Application::setScreenSize(int width, int height) {
    // Both sizes are checked before either is stored, so a refused call never leaves one new and
    // one old value.
    if (width <= 0 || height <= 0) {
        Log::get().warning("Application.setScreenSize: " + std::to_string(width) + "x" +
                           std::to_string(height) + " is not a valid size; ignored");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace engine
