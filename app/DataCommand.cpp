#include "app/DataCommand.h"

#include <iostream>

#include "app/AppSetup.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/persistence/GameData.h"

using game::GameData;

namespace app {

namespace {
const std::string kRecordKey = std::string(GameData::kFullName) + "_PrefsKey";
}

int runDataCommand(const CommandLine& line) {
    auto runtime = makeRuntime(line, false);
    engine::Preferences& prefs = runtime->prefs();
    if (prefs.fileUnreadable()) {
        std::cerr << "korvane-wash: cannot read " << prefs.file().string()
                  << "; it is left as it is\n";
        return 1;
    }
    if (line.command == CommandLine::Command::DataShow) {
        if (!prefs.hasKey(kRecordKey)) {
            std::cerr << "korvane-wash: no saved record in " << prefs.file().parent_path().string()
                      << "\n";
            return 1;
        }
        std::cout << prefs.getString(kRecordKey) << "\n";
        return 0;
    }

    // Every field given must be stored as given: a value of the wrong type, out of range or
    // outside the game's levels refuses the whole text. Unknown members and the read-only
    // MAX_LEVELS are skipped, as loading does.
    DataManagementX::RecordReadReport report;
    auto record = DataManagementX::RecordText<GameData>::readMembers(line.overrideText, report);
    if (!report.wholeObject) {
        std::cerr << "korvane-wash: the record text is " << report.textProblem << ": "
                  << line.overrideText << "\n";
        return 2;
    }
    if (!report.clean()) {
        std::cerr << "korvane-wash: the record text would not be stored as given ("
                  << report.summary() << "); nothing stored: " << line.overrideText << "\n";
        return 2;
    }
    // The store's own log lines would mix with the output; it is the saved text that counts.
    // The console setting is put back as it was, also when saving throws.
    engine::Log& log = engine::Log::get();
    const bool consoleWasOn = log.consoleOutput();
    log.setConsoleOutput(false);
    try {
        GameData::Override_Data(record);
    } catch (...) {
        log.setConsoleOutput(consoleWasOn);
        throw;
    }
    log.setConsoleOutput(consoleWasOn);
    if (!prefs.save()) {
        std::cerr << "korvane-wash: could not write " << prefs.file().string() << "\n";
        return 1;
    }
    std::cout << prefs.getString(kRecordKey) << "\n";
    return 0;
}

}  // namespace app
