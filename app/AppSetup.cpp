#include "app/AppSetup.h"

#include <cstdlib>

#include "app/textures/YardTextures.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"

namespace app {

std::filesystem::path findContentFolder(const CommandLine& line) {
    if (!line.contentFolder.empty())
        return line.contentFolder;
    if (const char* env = std::getenv("KORVANE_CONTENT"); env && *env)
        return env;
    return KORVANE_SOURCE_CONTENT;
}

void registerComponents() {
    game::registerGameComponents(engine::ComponentRegistry::global());
    textures::registerYardTextures();
}

std::unique_ptr<engine::Runtime> makeRuntime(const CommandLine& line, bool withBuildList) {
    engine::RuntimeConfig config;
    config.app.dataFolder = line.dataFolder;
    config.app.deviceMemoryMB = line.memoryMB;
    config.app.screenRefreshRate = line.refreshRate;
    config.contentFolder = findContentFolder(line);
    if (withBuildList)
        config.buildList = engine::BuildListFile::read(config.contentFolder);
    return std::make_unique<engine::Runtime>(std::move(config));
}

}  // namespace app
