/*
 * Links a component to its object, the runtime and its own routines. Transform, runtime and name
 * are reached through the owner pointer, so they need an attached component. Named operations are
 * looked up in the component's type, either to run at once or to be queued by name with the
 * runtime's delayed calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GuardedCall.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

// The handler can hold this because the component cannot be copied and owns the set that keeps the
// handler.
Component::Component() {
    // A failing routine is reported like a failing step: with the class and the object.
    routines_.setFailureHandler([this](const std::exception_ptr& failure) {
        logComponentFailure(*this, "routine", failure);
    });
}

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

Runtime& Component::runtime() const {
    return object_->runtime();
}

const std::string& Component::name() const {
    return object_->name();
}

// Stores the flag before telling the lifecycle, so enableChanged sees the new value; setting the
// same value again tells nobody.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    runtime().lifecycle().enableChanged(*this);
}

// Reads a recorded flag rather than working it out: a component enabled on an inactive object is
// enabled() but not live.
bool Component::isLive() const {
    return live_;
}

RoutineId Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy() || !object_->scene().isRunning() || destroyPending_) {
        Log::get().warning("startRoutine: '" + name() + "' (" + type().name() +
                           ") is inactive; the routine does not start");
        return {};
    }
    return routines_.start(std::move(routine), runtime().routineClock());
}

bool Component::stopRoutine(RoutineId id) {
    return routines_.stop(id);
}

void Component::stopAllRoutines() {
    routines_.stopAll();
}

void Component::invoke(const std::string& operation, double delaySeconds) {
    const NamedOperation* op = type().operation(operation);
    if (!op || op->argKind != OperationArgKind::None) {
        Log::get().warning("invoke: " + type().name() + " has no operation '" + operation +
                           "' without arguments");
        return;
    }
    // A negative delay counts as zero: at game time 12, a delay of 2.5 is due at 14.5 and one of
    // -3 at 12.
    Runtime& rt = runtime();
    rt.delayedCalls().add(ref(), operation, rt.time().time() + std::max(delaySeconds, 0.0),
                          rt.frameCount());
}

void Component::cancelInvoke(const std::string& operation) {
    runtime().delayedCalls().cancel(*this, operation);
}

void Component::cancelInvoke() {
    runtime().delayedCalls().cancel(*this, {});
}

bool Component::isInvoking(const std::string& operation) const {
    return runtime().delayedCalls().pending(*this, operation);
}

bool Component::call(std::string_view operation, const OperationArg& arg) {
    const NamedOperation* op = type().operation(operation);
    if (!op)
        return false;
    const OperationArgKind given = argKindOf(arg);
    // An int widens for a float operation, so 3 arrives as 3.0; a float for an int operation goes
    // on to the warning and is refused.
    if (op->argKind == OperationArgKind::Float && given == OperationArgKind::Int) {
        op->call(*this, OperationArg{static_cast<float>(std::get<int>(arg))});
        return true;
    }
    if (op->argKind != given) {
        Log::get().warning(type().name() + "." + std::string(operation) + " takes " +
                           argKindName(op->argKind) + ", not " + argKindName(given));
        return false;
    }
    op->call(*this, arg);
    return true;
}

}  // namespace engine
