#pragma once
// The ad and engagement kit's failure guard: runs an operation inside an explicit try/catch,
// so a failure ends the rest of that operation only and nothing is shown to the player. The
// failure's message, with the guard's context text, goes to the kit's error reporter
// (GeneralScript::SendExceptionEmail), which logs one warning line and keeps the report in the
// run's game session (Reports()).
//
// A missing instance or object is never dereferenced: the operation checks it and calls
// Missing(), which reports it through the same guard and ends the operation.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

class FailureGuard {
  public:
    // The context text of most guarded operations.
    static constexpr const char* kFunctionNotSet = "function not set";

    // Thrown by Missing(); caught by the guard around it.
    class MissingObject : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // Runs `operation`; true if it ran to its end, false if it failed (reported).
    static bool Run(engine::Runtime& runtime, const std::string& context,
                    const std::function<void()>& operation);
    // Ends the guarded operation: `what` (an instance or object) is missing.
    [[noreturn]] static void Missing(const std::string& what);

    // What the error reporter received in this run, oldest first: "context: message".
    static const std::vector<std::string>& Reports(engine::Runtime& runtime);
};

}  // namespace game
