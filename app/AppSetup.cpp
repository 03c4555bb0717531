#include "app/AppSetup.h"

#include "app/ContentLocator.h"
#include "app/textures/YardTextures.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "game/GameComponents.h"
#include "platform/net/Connectivity.h"
#include "platform/notify/Notifications.h"
#include "platform/toast/SaveProblemNotice.h"

namespace app {

void registerComponents() {
    game::registerGameComponents(engine::ComponentRegistry::global());
    textures::registerYardTextures();
}

std::unique_ptr<engine::Runtime> makeRuntime(const CommandLine& line, bool withBuildList) {
    engine::RuntimeConfig config;
    config.app.dataFolder = line.dataFolder;
    // A chosen data folder keeps the whole run's files together, the throw-away ones too.
    if (!line.dataFolder.empty())
        config.app.cacheFolder = line.dataFolder / kCacheFolderName;
    config.app.deviceMemoryMB = line.memoryMB;
    config.app.screenRefreshRate = line.refreshRate;
    config.app.developerMode = line.developer;
    const ContentLocator::Result content =
        ContentLocator::forThisProcess().locate(line.contentFolder);
    if (withBuildList && !content.found)
        throw engine::SceneFileError(content.error);
    config.contentFolder = content.folder;
    if (withBuildList)
        config.buildList = engine::BuildListFile::read(config.contentFolder);
    auto runtime = std::make_unique<engine::Runtime>(std::move(config));
    // Always there: the player hears, on screen, when progress cannot be saved.
    platform::SaveProblemNotice::of(*runtime);
    // Only what was asked for is touched: without these options no service is made early.
    if (line.offline)
        platform::Connectivity::of(*runtime).setOfflineFlag(true);
    if (!line.launchData.empty())
        platform::Notifications::of(*runtime).setLaunchData(line.launchData);
    return runtime;
}

}  // namespace app
