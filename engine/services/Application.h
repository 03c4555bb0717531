#pragma once
// The game's view of the application and the device it runs on: identity, platform, network
// state, where to keep files, screen size, and the way out (quit, opening web pages). The
// runtime owns one instance and the game reaches it through the runtime.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AppSettings.h"
#include "engine/services/DeviceCapabilities.h"
#include "engine/services/UrlOpener.h"

namespace engine {

class Application {
  public:
    // Values for setSleepTimeout(): never dim the screen, or follow the system's setting.
    // Zero and positive values are seconds.
    static constexpr int kSleepNever = -1;
    static constexpr int kSleepSystemSetting = -2;

    // Without an opener, openURL() refuses every address with an error in the log.
    explicit Application(AppSettings settings = {}, std::unique_ptr<UrlOpener> opener = nullptr);

    const std::string& bundleIdentifier() const { return settings_.bundleIdentifier; }
    const std::string& storeAddress() const { return settings_.storeAddress; }
    PlatformKind platform() const { return settings_.platform; }
    bool developerMode() const { return settings_.developerMode; }

    InternetReachability internetReachability() const { return settings_.internetReachability; }
    void setInternetReachability(InternetReachability reachability) {
        settings_.internetReachability = reachability;
    }

    // Asks the runtime to close the game at the end of the frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens a web page. Only absolute http and https addresses with a host are passed on (the
    // scheme in any case); anything else, including addresses with whitespace, control or
    // non-ASCII characters, is refused with a warning in the log and false.
    bool openURL(const std::string& url);
    // The check openURL() makes. On refusal stores the reason in `reason` if given.
    static bool isOpenableUrl(std::string_view url, std::string* reason = nullptr);
    UrlOpener* urlOpener() const { return opener_.get(); }

    // Folder for files that must survive (saves, preferences), created on first use and made
    // again when it has gone since. A folder that cannot be made is logged as an error once,
    // until making it works again.
    const std::filesystem::path& persistentDataPath();
    // Folder for files that may be thrown away (downloads, caches), made as the one above.
    const std::filesystem::path& temporaryCachePath();
    // $XDG_DATA_HOME/korvane-wash, else $HOME/.local/share/korvane-wash. Relative XDG paths
    // are ignored, as the XDG rules ask; without a home folder, the system temp folder is used.
    static std::filesystem::path defaultDataFolder();
    // $XDG_CACHE_HOME/korvane-wash, else $HOME/.cache/korvane-wash, with the same fallbacks.
    static std::filesystem::path defaultCacheFolder();

    int sleepTimeout() const { return sleepTimeout_; }
    // Seconds >= 0, kSleepNever or kSleepSystemSetting; other values are refused with a
    // warning and the timeout stays as it was.
    void setSleepTimeout(int timeout);

    // The device's memory in MB: the settings' override, else the machine's total memory
    // (from /proc/meminfo, else sysconf); 0 if neither can be read.
    int systemMemorySize() { return device_.systemMemoryMB(); }
    // Memory and screen refresh rate, with their overrides.
    DeviceCapabilities& device() { return device_; }
    const DeviceCapabilities& device() const { return device_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Both sizes must be positive; otherwise refused with a warning.
    void setScreenSize(int width, int height);

  private:
    // Whether a folder is there as far as this run knows, and whether its failure was said.
    struct FolderState {
        bool made = false;
        bool failureReported = false;
    };
    const std::filesystem::path& ensureFolder(std::filesystem::path& folder, FolderState& state,
                                              std::string_view what);

    AppSettings settings_;
    std::unique_ptr<UrlOpener> opener_;
    bool quitRequested_ = false;
    std::filesystem::path dataFolder_;
    std::filesystem::path cacheFolder_;
    FolderState dataFolderState_;
    FolderState cacheFolderState_;
    int sleepTimeout_ = kSleepSystemSetting;
    DeviceCapabilities device_;
    int screenWidth_;
    int screenHeight_;
};

}  // namespace engine
