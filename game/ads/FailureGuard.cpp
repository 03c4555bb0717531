/*
 * Turns a thrown exception into one report and a false result. Run catches what the operation
 * throws, including the exception from Missing, and passes it to GeneralScript, which also holds
 * the list that Reports returns.
 */
#include "game/ads/FailureGuard.h"

#include <exception>

#include "engine/core/Runtime.h"
#include "game/engagement/GeneralScript.h"

namespace game {

namespace {

void report(engine::Runtime& runtime, const std::string& context, const std::string& message) {
    GeneralScript::SendExceptionEmail(runtime, message, context);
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
        // Reached by thrown values not derived from std::exception, which carry no what() text.
        report(runtime, context, "unknown failure");
    }
    return false;
}

void FailureGuard::Missing(const std::string& what) {
    throw MissingObject(what + " is missing");
}

const std::vector<std::string>& FailureGuard::Reports(engine::Runtime& runtime) {
    return GeneralScript::Reports(runtime);
}

}  // namespace game
