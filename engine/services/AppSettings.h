#pragma once
// What the runtime knows about the app and the device before the game starts: identity, the
// platform it pretends to run on, and overrides that tests and headless runs use in place of
// the real machine's values.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class PlatformKind { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, Editor };

enum class InternetReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

struct AppSettings {
    std::string bundleIdentifier = "com.korvane.wash";
    std::string storeAddress = "https://play.google.com";
    PlatformKind platform = PlatformKind::LinuxPlayer;
    InternetReachability internetReachability = InternetReachability::NotReachable;
    std::optional<int> deviceMemoryMB;     // empty: read the machine's memory size
    std::optional<int> screenRefreshRate;  // empty: DeviceCapabilities::kDefaultRefreshRate
    int screenWidth = 1280;
    int screenHeight = 720;
    std::filesystem::path dataFolder;   // empty: Application::defaultDataFolder()
    std::filesystem::path cacheFolder;  // empty: Application::defaultCacheFolder()
    bool developerMode = false;         // the developers' panels are reachable
};

}  // namespace engine
