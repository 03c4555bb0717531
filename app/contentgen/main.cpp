// korvane-contentgen: writes the generated content files into a content folder (by default
// the source tree's), so a change to the generator can be reviewed as a change to the files.
#include <filesystem>
#include <iostream>

#include "app/contentgen/GamePlaySceneGenerator.h"
#include "engine/services/AtomicFile.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
        std::cerr << "usage: korvane-contentgen [CONTENT_DIR]\n";
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : KORVANE_SOURCE_CONTENT;
    const std::filesystem::path file = folder / "scenes" / "GamePlay.json";
    std::string error;
    if (!engine::AtomicFile::write(file, app::contentgen::gamePlaySceneText(), &error)) {
        std::cerr << "korvane-contentgen: cannot write " << file.string() << ": " << error << "\n";
        return 1;
    }
    std::cout << "korvane-contentgen: wrote " << file.string() << "\n";
    return 0;
}
