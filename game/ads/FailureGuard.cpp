#include "game/ads/FailureGuard.h"

#include <exception>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/core/GameSession.h"

namespace game {

namespace {

struct GuardReports {
    std::vector<std::string> reports;
};

void report(engine::Runtime& runtime, const std::string& context, const std::string& message) {
    std::string line = context + ": " + message;
    engine::Log::get().warning(line);
    GameSession::of(runtime).state<GuardReports>().reports.push_back(std::move(line));
}

}  // namespace

bool FailureGuard::Run(engine::Runtime& runtime, const std::string& context,
                       const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& failure) {
        report(runtime, context, failure.what());
    } catch (...) {
        report(runtime, context, "unknown failure");
    }
    return false;
}

void FailureGuard::Missing(const std::string& what) {
    throw MissingObject(what + " is missing");
}

const std::vector<std::string>& FailureGuard::Reports(engine::Runtime& runtime) {
    return GameSession::of(runtime).state<GuardReports>().reports;
}

}  // namespace game
