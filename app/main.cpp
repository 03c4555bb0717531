/*
 * Parses the arguments, registers the components and then runs the one command they name.
 * Unreadable arguments end with status 2 before anything is registered. Playing tries the window
 * first unless headless was asked for, and the status of the chosen run becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/DataCommand.h"
#include "app/HeadlessGame.h"
#include "app/window/WindowGame.h"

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
            if (!line->headless) {
                app::window::WindowOptions window;
                window.screenshotFile = line->screenshotFile;
                window.benchFrames = line->benchFrames;
                window.quality = line->quality;
                window.touch = line->touch;
                const int status = app::window::runWindowGame(*line, window);
                // kNoWindowStatus is the one result that does not end the program: it falls
                // through to the headless run with the same parsed line.
                if (status != app::window::kNoWindowStatus)
                    return status;
                std::cout << "korvane-wash: no display to open a window on; running headless\n";
            }
            return app::runHeadless(*line);
    }
    return 0;
}
