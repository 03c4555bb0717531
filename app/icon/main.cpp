// korvane-icon: draws the game's icon (IconPainter) at each size asked for and writes it in
// the layout of the freedesktop icon theme, OUT_DIR/hicolor/<N>x<N>/apps/korvane-wash.png,
// for the build to install.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/icon/IconPainter.h"
#include "engine/services/PngEncoder.h"

int main(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]).starts_with("-")) {
        std::cerr << "usage: korvane-icon OUT_DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string edge = argv[i];
        int size = 0;
        const auto [end, ec] = std::from_chars(edge.data(), edge.data() + edge.size(), size);
        const engine::ScreenImage image = app::icon::IconPainter::paint(size);
        if (ec != std::errc() || end != edge.data() + edge.size() || image.empty()) {
            std::cerr << "korvane-icon: '" << edge << "' is not a size from "
                      << app::icon::IconPainter::kSmallest << " to "
                      << app::icon::IconPainter::kLargest << "\n";
            return 2;
        }
        const auto file = out / "hicolor" / (edge + "x" + edge) / "apps" / "korvane-wash.png";
        std::string error;
        if (!engine::PngEncoder::write(file, image, &error)) {
            std::cerr << "korvane-icon: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
