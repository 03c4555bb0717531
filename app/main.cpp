#include <iostream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/DataCommand.h"
#include "app/HeadlessGame.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto line = app::CommandLine::parse(args, error);
    if (!line) {
        std::cerr << "korvane-wash: " << error << "\n\n" << app::CommandLine::usage();
        return 2;
    }
    app::registerComponents();
    switch (line->command) {
        case app::CommandLine::Command::Help:
            std::cout << app::CommandLine::usage();
            return 0;
        case app::CommandLine::Command::DataShow:
        case app::CommandLine::Command::DataOverride:
            return app::runDataCommand(*line);
        case app::CommandLine::Command::Play:
            if (!line->headless)
                std::cout << "korvane-wash: this build has no window yet; running headless\n";
            return app::runHeadless(*line);
    }
    return 0;
}
