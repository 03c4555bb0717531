#pragma once
// The entry points the fuzz targets and the corpus replay test share: each takes one input,
// runs it through the game's real reading code, and returns normally whatever the input. An
// input that breaks a rule the code promises (a value outside its range after reading, a save
// that does not read back) aborts, so the fuzzer reports it like a crash.
//
// Input shapes:
//   preference-file   the bytes of prefs.json
//   record-text       the stored text of the saved record
//   scene             build.json, a NUL byte, a scene file, a NUL byte, a template file; the
//                     scene is written where the build list's first entry points and the
//                     template at every "templates/<name>.json" the scene names
//   input-script      an input script (docs/INPUT_SCRIPTS.md)
//   remote-config     the bytes of remote-config.json

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct FuzzTarget {
    std::string name;  // also the folder of its corpus and regression cases
    std::function<void(std::string_view input)> run;
};

class FuzzTargets {
  public:
    static const std::vector<FuzzTarget>& all();
    static const FuzzTarget& named(std::string_view name);

    static void preferenceFile(std::string_view input);
    static void recordText(std::string_view input);
    static void scene(std::string_view input);
    static void inputScript(std::string_view input);
    static void remoteConfig(std::string_view input);
};

}  // namespace fuzz
