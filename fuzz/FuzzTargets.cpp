/*
 * Feeds raw fuzzer bytes to the loaders of preferences, records, scenes, input scripts and remote
 * values. Input that a loader turns down is fine; what counts is a crash, an exception that gets
 * out or a failed promise, which broken() turns into an abort. Targets that need files call
 * FuzzScratch::fresh() first, write the input where the loader looks, and only then build a
 * Runtime on that folder with runtimeOn(). all() is the table that named() searches.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "app/AppSetup.h"
#include "app/play/InputScript.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "fuzz/FuzzScratch.h"
#include "game/persistence/GameData.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/RemoteValuesFile.h"

using game::GameData;

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// The preference key the record is stored under; recordText() puts its input there before calling
// GameData::Load().
const std::string kRecordKey = std::string(GameData::kFullName) + "_PrefsKey";

// A broken promise: reported the way a crash is, so the fuzzer keeps the input.
[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    // Abort raises a signal, which a fuzzer sees as a crash; a plain exit or a return would not
    // look like one.
    std::abort();
}

// Whatever the text said, a record that has been read must hold levels that the game can use, so
// this runs after each way of reading one.
void expectLevelsInRange(const GameData& record) {
    if (record.SelectedLevel < 0 || record.SelectedLevel > 9 || record.UnlockedLevels < 0 ||
        record.UnlockedLevels > 9)
        broken("a record was read with a level outside 0..9");
}

// The subfolder names matter: scene() writes under "content" and remoteConfig() under "data" so
// that this runtime finds their files. The folder must already have been emptied by
// FuzzScratch::fresh().
std::unique_ptr<engine::Runtime> runtimeOn(const fs::path& folder,
                                           std::vector<engine::SceneEntry> buildList = {}) {
    engine::RuntimeConfig config;
    config.app.dataFolder = folder / "data";
    config.app.cacheFolder = folder / "cache";
    config.contentFolder = folder / "content";
    config.buildList = std::move(buildList);
    return std::make_unique<engine::Runtime>(std::move(config));
}

// The parts of a scene input, split at the first two NUL bytes.
std::vector<std::string_view> splitAtNul(std::string_view input, std::size_t parts) {
    std::vector<std::string_view> out;
    // Stops one short of `parts`, so the last piece keeps any further NUL bytes: "a\0b\0c\0d" in
    // three parts gives "a", "b" and "c\0d".
    while (out.size() + 1 < parts) {
        const auto nul = input.find('\0');
        if (nul == std::string_view::npos)
            break;
        out.push_back(input.substr(0, nul));
        input.remove_prefix(nul + 1);
    }
    out.push_back(input);
    // Pads with empty views when there were too few NULs, so callers can index every part. The
    // views point into `input`, which must outlive them.
    out.resize(parts);
    return out;
}

// Every "templates/<name>.json" the scene text names, <name> made of letters, digits and _.
std::set<std::string> templateNames(std::string_view scene) {
    // This name is always there, so the template text is written even when the scene names no
    // template. It counts towards the limit of eight files.
    std::set<std::string> names{"templates/Fuzz.json"};
    const std::string_view prefix = "templates/";
    for (auto at = scene.find(prefix); at != std::string_view::npos && names.size() < 8;
         at = scene.find(prefix, at + 1)) {
        std::size_t end = at + prefix.size();
        while (end < scene.size() &&
               (std::isalnum(static_cast<unsigned char>(scene[end])) || scene[end] == '_'))
            ++end;
        // Takes "templates/Door_2.json" but not "templates/.json", whose name is empty, nor
        // "templates/a/b.json", where the slash ends the name.
        if (end > at + prefix.size() && scene.substr(end, 5) == ".json")
            names.emplace(scene.substr(at, end + 5 - at));
    }
    return names;
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets::all() {
    // Built once, on the first call, and then shared, so the references that named() returns stay
    // good.
    static const std::vector<FuzzTarget> targets{
        {"preference-file", &FuzzTargets::preferenceFile},
        {"record-text", &FuzzTargets::recordText},
        {"scene", &FuzzTargets::scene},
        {"input-script", &FuzzTargets::inputScript},
        {"remote-config", &FuzzTargets::remoteConfig},
    };
    return targets;
}

const FuzzTarget& FuzzTargets::named(std::string_view name) {
    for (const FuzzTarget& target : all()) {
        if (target.name == name)
            return target;
    }
    // An unknown name throws instead of falling back to some target, so a mistyped name cannot
    // pass as a run.
    throw std::invalid_argument("no fuzz target '" + std::string(name) + "'");
}

void FuzzTargets::preferenceFile(std::string_view input) {
    engine::LogCapture quiet;
    const fs::path& folder = FuzzScratch::fresh();
    FuzzScratch::write("prefs.json", input);
    const fs::path file = folder / "prefs.json";
    engine::Preferences prefs(file);
    // A file that cannot be read is not held to the round trip below.
    if (prefs.fileUnreadable())
        return;
    // Whatever was read (or nothing, after a corrupt file went aside) saves and reads back.
    const std::string record = prefs.getString(kRecordKey, "<none>");
    prefs.setInt("fuzz.marker", 7);
    if (!prefs.save())
        broken("preferences read from a file could not be saved again");
    // A second object on the same file, so the values compared come from disk and not from the
    // first object's memory.
    engine::Preferences again(file);
    if (again.getInt("fuzz.marker") != 7 || again.getString(kRecordKey, "<none>") != record)
        broken("saved preferences did not read back the same");
}

void FuzzTargets::recordText(std::string_view input) {
    engine::LogCapture quiet;
    const std::string text(input);
    DataManagementX::RecordReadReport report;
    const auto record = DataManagementX::RecordText<GameData>::readMembers(text, report);
    expectLevelsInRange(*record);
    // read() may give nothing, which is accepted; a record it does give must keep the same range.
    if (const auto whole = DataManagementX::RecordText<GameData>::read(text))
        expectLevelsInRange(*whole);
    // What the store writes reads back whole, to the same text.
    const std::string written = DataManagementX::RecordText<GameData>::write(*record);
    DataManagementX::RecordReadReport again;
    const auto reread = DataManagementX::RecordText<GameData>::readMembers(written, again);
    // Comparing the two written texts covers every member that is written, without naming them
    // here.
    if (!again.clean() || DataManagementX::RecordText<GameData>::write(*reread) != written)
        broken("a written record did not read back the same");

    // The game's own load: the record and the level it starts.
    auto runtime = runtimeOn(FuzzScratch::fresh());
    // The raw text has to be in the preferences before Load(), which takes the record from there.
    runtime->prefs().setString(kRecordKey, text);
    GameData::Load();
    expectLevelsInRange(GameData::Instance());
    // The record's levels run from 0 to 9, while the current level runs from 1 to 10.
    if (GameData::CURRENT_LEVEL() < 1 || GameData::CURRENT_LEVEL() > 10)
        broken("the current level is outside 1..10");
    // When the first read reported damage, the original text must be found unchanged under the
    // record's key with ".damaged-1" added. The fresh folder means no copy from an earlier input
    // can stand in for it.
    if (!report.clean() && runtime->prefs().getString(kRecordKey + ".damaged-1") != text)
        broken("a damaged record was not kept aside");
}

void FuzzTargets::scene(std::string_view input) {
    // A static initialiser runs once per process, while this function runs for each input, so the
    // components are registered a single time.
    static const bool registered = [] {
        app::registerComponents();
        return true;
    }();
    (void)registered;
    engine::LogCapture quiet;
    // The input is build list, scene and template text, in that order, with a NUL between them.
    const auto parts = splitAtNul(input, 3);
    const fs::path& folder = FuzzScratch::fresh();
    FuzzScratch::write("content/build.json", parts[0]);
    std::vector<engine::SceneEntry> buildList;
    try {
        buildList = engine::BuildListFile::read(folder / "content");
    } catch (const engine::SceneFileError&) {
        return;  // refused with a message: what a bad build list must do
    }
    std::error_code ec;
    const fs::path sceneFile = folder / "content" / buildList.front().file;
    // An entry that names a folder, or ends in a slash and so has no file name, gives nowhere to
    // write the scene text.
    if (fs::is_directory(sceneFile, ec) || buildList.front().file.filename().empty())
        return;
    FuzzScratch::write(fs::path("content") / buildList.front().file, parts[1]);
    for (const std::string& name : templateNames(parts[1])) {
        // The scene file may itself be one of the template names; skipping it keeps the template
        // text from replacing the scene just written.
        if (fs::path("content") / name != fs::path("content") / buildList.front().file)
            FuzzScratch::write(fs::path("content") / name, parts[2]);
    }

    // The build list is moved away here, after the last use of its front entry.
    auto runtime = runtimeOn(folder, std::move(buildList));
    runtime->loadScene(0);
    // A few frames let the loaded components run, not just load.
    engine::HeadlessDriver(*runtime).runFrames(5);
}

void FuzzTargets::inputScript(std::string_view input) {
    std::string error;
    auto script = app::InputScript::parse(std::string(input), "fuzz", error);
    // A script that does not parse ends the run; the message in `error` is not looked at.
    if (!script)
        return;
    engine::ScriptedInput device;
    engine::InputState state;
    double gameTime = 0.0;
    // The cap bounds the run for scripts that go on longer; frames count from 1 while the game
    // time starts at 0.
    for (long long frame = 1; frame <= 120; ++frame) {
        if (script->apply(frame, gameTime, device))
            break;
        // Polled after apply(), so the state takes in what the script did to the device in this
        // same frame.
        device.poll(state);
        gameTime += engine::HeadlessDriver::kDefaultFrameTime;
    }
}

void FuzzTargets::remoteConfig(std::string_view input) {
    engine::LogCapture quiet;
    const fs::path& folder = FuzzScratch::fresh();
    // Written before the runtime and its analytics exist, so the values file is in place for the
    // fetch.
    FuzzScratch::write(fs::path("data") / platform::RemoteValuesFile::kFileName, input);
    auto runtime = runtimeOn(folder);
    platform::Analytics& analytics = platform::Analytics::of(*runtime);
    analytics.remoteSettings().fetch();
    // Runs some frames between the fetch and the reads below.
    engine::HeadlessDriver(*runtime).runFrames(3);
    // The keys the game reads, as each type.
    for (const char* key : {"updateCounter", "show_banner", "LovinID", "maxexclude"}) {
        // The results are dropped: each getter only has to return, whatever type of value the file
        // gave the key.
        analytics.remoteSettings().getInt(key);
        analytics.remoteSettings().getFloat(key);
        analytics.remoteSettings().getBool(key);
        analytics.remoteSettings().getString(key);
        analytics.design().getRemoteConfigsValueAsString(key, "");
    }
}

}  // namespace fuzz
