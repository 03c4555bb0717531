/*
 * Emits, ages, moves and collides the particles held in `particles_`. play() and stop() mostly set
 * state; the work happens in step(), which ParticleWorld calls and which seeds if needed, carries
 * particles along with the emitter, advances the old ones, adds the births the schedule asks for
 * and reports collisions last. Births, hits and deaths go through triggerSubEmitters(), which
 * queues requests on other systems; those become particles in flushQueuedEmissions(), once the
 * systems have stepped. Random choices draw from the one generator `random_`, so the order of the
 * draws is part of the result.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GuardedCall.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleCollisionReceiver.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/CollisionQuery.h"

namespace engine {

void ParticleSystem::describe(ComponentTypeBuilder<ParticleSystem>& t) {
    t.field("main", &ParticleSystem::main)
        .field("emission", &ParticleSystem::emission)
        .field("shape", &ParticleSystem::shape)
        .field("collision", &ParticleSystem::collision)
        .field("subEmitters", &ParticleSystem::subEmitters)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .operation("Play", &ParticleSystem::playNow)
        .operation("Stop", &ParticleSystem::stopNow)
        .operation("Clear", &ParticleSystem::clearNow);
}

// ---- playing -------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::withChildSystems(bool withChildren) {
    std::vector<ParticleSystem*> systems{this};
    if (!withChildren)
        return systems;
    const std::vector<ParticleSystem*> below = object().getComponentsInChildren<ParticleSystem>();
    // Sub-emitters emit when their parents' particles ask them to, not on their own.
    std::set<const ParticleSystem*> subs;
    for (const ParticleSystem* s : below) {
        for (const ParticleSubEmitter& sub : s->subEmitters) {
            if (const ParticleSystem* target = sub.system.get())
                subs.insert(target);
        }
    }
    for (ParticleSystem* s : below) {
        // This system already heads the list, and stays there even if another one names it as a
        // sub-emitter.
        if (s != this && !subs.count(s))
            systems.push_back(s);
    }
    return systems;
}

void ParticleSystem::play(bool withChildren) {
    for (ParticleSystem* s : withChildSystems(withChildren)) {
        // A playing system is skipped whole, so calling play() again neither restarts its cycle
        // nor repeats its random numbers.
        if (s->playing_)
            continue;
        s->playing_ = true;
        s->emitting_ = true;
        s->schedule_.restart();
        // Only marks the generator; the reseed waits for seedIfNeeded(), so a `randomSeed` changed
        // before the first step or emit() still counts.
        s->seedPending_ = true;
    }
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* s : withChildSystems(withChildren)) {
        // Clearing `playing_` as well lets a later play() restart the cycle even while old
        // particles are still flying.
        s->playing_ = false;
        s->emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            s->particles_.clear();
    }
}

void ParticleSystem::clear(bool withChildren) {
    for (ParticleSystem* s : withChildSystems(withChildren))
        s->particles_.clear();
}

void ParticleSystem::emit(int count) {
    // Needed here because emit() may run before step() ever has. Further calls without a play() in
    // between carry on the same random sequence.
    seedIfNeeded();
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) {
        // Once the system is full, further tries in this loop would fail too, so the rest of
        // `count` is dropped.
        if (!addParticle(spawn(origin, rotation)))
            break;
    }
}

void ParticleSystem::onStart() {
    if (main.playOnAwake && !playing_)
        play();
}

void ParticleSystem::onEnable() {
    // Forgets the old pose, so the first step after enabling only records where the emitter is.
    // Otherwise local-space particles would jump by whatever distance it moved while disabled.
    hasEmitterPose_ = false;
    ParticleWorld::of(runtime()).add(*this);
}

void ParticleSystem::onDisable() {
    // Requests still waiting are dropped, so they do not appear when the system is enabled again.
    // Live particles stay in the list and move on from where they were.
    queued_.clear();
    ParticleWorld::of(runtime()).remove(*this);
}

// ---- simulation ----------------------------------------------------------------------------

void ParticleSystem::seedIfNeeded() {
    if (!seedPending_)
        return;
    random_.reseed(randomSeed);
    seedPending_ = false;
}

// Particles are stored in world space even in Local mode, so the emitter's change of pose since
// the last step is applied to them here. It must run before births, which already use the new pose
// and would otherwise be moved twice.
void ParticleSystem::followEmitter() {
    const Mat4 pose = transform().localToWorldMatrix();
    if (main.simulationSpace == ParticleSimulationSpace::Local && hasEmitterPose_ &&
        pose != lastEmitterPose_) {
        // Undoes the old pose, then applies the new one: with the emitter going from x = 1 to x =
        // 3, a particle at x = 4 lands at x = 6. The 3x3 part below leaves out the translation,
        // which must not change a velocity.
        const Mat4 moved = pose * glm::inverse(lastEmitterPose_);
        const glm::mat3 turned(moved);
        for (Particle& p : particles_) {
            p.position = Vec3(moved * Vec4(p.position, 1.0f));
            p.velocity = turned * p.velocity;
        }
    }
    lastEmitterPose_ = pose;
    hasEmitterPose_ = true;
}

Particle ParticleSystem::spawn(const Vec3& origin, const Quat& rotation) {
    // Always the same draws in the same order, so a seed gives the same particles.
    const ParticleShapeModule::Sample start = shape.sample(random_);
    Particle p;
    p.position = origin + rotation * start.offset;
    // The shape is drawn from first, then speed, size and lifetime; swapping these lines changes
    // what a given seed produces.
    p.velocity = rotation * start.direction * main.startSpeed.pick(random_);
    p.size = main.startSize.pick(random_);
    p.lifetime = main.startLifetime.pick(random_);
    p.color = main.startColor;
    return p;
}

bool ParticleSystem::addParticle(const Particle& particle) {
    // A negative `maxParticles` counts as 0; cast directly to an unsigned size it would become a
    // huge limit.
    if (particles_.size() >= static_cast<std::size_t>(std::max(main.maxParticles, 0)))
        return false;
    particles_.push_back(particle);
    triggerSubEmitters(SubEmitterType::Birth, particle.position);
    return true;
}

void ParticleSystem::step(float seconds, CollisionQuery* query) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f))
        return;
    seedIfNeeded();
    followEmitter();

    // Survivors are packed towards the front in place. `kept` never passes `i`, so no unread
    // particle is overwritten, and the order of birth is preserved.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        if (advance(p, seconds, query))
            particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (emitting_) {
        const std::size_t limit = static_cast<std::size_t>(std::max(main.maxParticles, 0));
        // With a limit of 100 and 98 particles alive this is 2. If the limit was lowered below the
        // number alive it is 0, where a plain unsigned subtraction would wrap round.
        const std::size_t room = limit > particles_.size() ? limit - particles_.size() : 0;
        std::vector<double> births;
        const bool goesOn = schedule_.advance(seconds, main, emission, random_, room, births);
        const Vec3 origin = transform().position();
        const Quat rotation = transform().rotation();
        for (double born : births) {
            Particle p = spawn(origin, rotation);
            triggerSubEmitters(SubEmitterType::Birth, p.position);
            // Born part-way through the step: it has moved for the rest of it.
            if (advance(p, static_cast<float>(seconds - born), query))
                particles_.push_back(p);
        }
        if (!goesOn)
            emitting_ = false;
    }
    // A system that does not loop ends here, once its emission is over and its last particle has
    // gone.
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
    // Comes last because a receiver may call emit() or clear(), which would change `particles_`
    // under the loops above.
    deliverCollisions();
}

bool ParticleSystem::advance(Particle& p, float seconds, CollisionQuery* query) {
    p.age += seconds;
    // Checked before moving, so a particle that dies of age does so where the previous step left
    // it.
    if (p.age >= p.lifetime) {
        triggerSubEmitters(SubEmitterType::Death, p.position);
        return false;
    }
    // Velocity changes before position, so this step's travel already includes this step's
    // gravity.
    p.velocity.y -= ParticleMainModule::kGravity * main.gravityModifier * seconds;
    const Vec3 from = p.position;
    const Vec3 travel = p.velocity * seconds;
    const float distance = glm::length(travel);
    if (collision.enabled && query && distance > 0.0f && std::isfinite(distance)) {
        const Vec3 direction = travel / distance;
        const float radius = std::max(0.0f, p.size * 0.5f * collision.radiusScale);
        // The ray is longer than the travel by the particle's radius, so a surface is found when
        // the particle's edge reaches it, not its centre.
        const std::optional<RaycastHit> hit =
            query->raycast(from, direction, distance + radius, collision.collidesWith.value,
                           QueryTriggers::Ignore);
        if (hit) {
            // The centre stops one radius short: with a radius of 0.1 and a hit at 0.5, it rests
            // 0.4 along the path. A surface closer than the radius leaves it where it was.
            const Vec3 contact = from + direction * std::max(0.0f, hit->distance - radius);
            if (collision.sendCollisionMessages)
                collisions_.push_back(ParticleCollision{this, *hit, p.velocity, contact});
            triggerSubEmitters(SubEmitterType::Collision, hit->point);

            const float normalLength = glm::length(hit->normal);
            if (normalLength > 0.0f) {
                const Vec3 normal = hit->normal / normalLength;
                // Negative when the particle heads into the surface. With the normal pointing up,
                // a speed of -4 and a bounce of 0.5, the change is +6 and it leaves at +2; a
                // bounce of 0 removes only the inward part, so it slides. A particle already
                // leaving is not turned back.
                const float into = glm::dot(p.velocity, normal);
                if (into < 0.0f)
                    p.velocity -= normal * into * (1.0f + collision.bounce);
            }
            p.velocity *= 1.0f - std::clamp(collision.dampen, 0.0f, 1.0f);
            p.position = contact;
            // The loss is a share of the whole lifetime: 0.25 of a 2 s life adds 0.5 s of age. It
            // can kill the particle at once, firing Death after Collision.
            p.age += std::clamp(collision.lifetimeLoss, 0.0f, 1.0f) * p.lifetime;
            if (p.age >= p.lifetime) {
                triggerSubEmitters(SubEmitterType::Death, contact);
                return false;
            }
            // Whatever travel was left beyond the contact is given up; the new velocity acts from
            // the next step.
            return true;
        }
    }
    p.position = from + travel;
    return true;
}

void ParticleSystem::triggerSubEmitters(SubEmitterType type, const Vec3& where) {
    for (const ParticleSubEmitter& sub : subEmitters) {
        if (sub.type != type || sub.emitCount <= 0 || sub.emitProbability <= 0.0f)
            continue;
        ParticleSystem* target = sub.system.get();
        // A system that fed itself would multiply without end.
        if (!target || target == this)
            continue;
        // The generator is used only for chances below 1, so a sub-emitter that is certain to fire
        // leaves the random sequence untouched.
        if (sub.emitProbability < 1.0f && !random_.chance(sub.emitProbability))
            continue;
        // Only queues, because the target may not have stepped yet this frame, and particles added
        // now would then be moved at once.
        target->queueEmission(where, sub.emitCount);
    }
}

void ParticleSystem::queueEmission(const Vec3& position, int count) {
    if (isLive())
        queued_.push_back(QueuedEmission{position, count});
}

void ParticleSystem::flushQueuedEmissions() {
    if (queued_.empty())
        return;
    seedIfNeeded();
    // The queue is emptied before emitting, so if the system fills up part-way, the remaining
    // requests are dropped rather than tried again next frame.
    const std::vector<QueuedEmission> batch = std::move(queued_);
    queued_.clear();
    const Quat rotation = transform().rotation();
    for (const QueuedEmission& q : batch) {
        for (int i = 0; i < q.count; ++i) {
            if (!addParticle(spawn(q.position, rotation)))
                return;
        }
    }
}

void ParticleSystem::deliverCollisions() {
    if (collisions_.empty())
        return;
    const std::vector<ParticleCollision> batch = std::move(collisions_);
    collisions_.clear();
    // Taken first: a receiver may add or remove components while it hears about a hit.
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < object().componentCount(); ++i) {
        Component* c = object().componentAt(i);
        if (dynamic_cast<ParticleCollisionReceiver*>(c))
            receivers.push_back(c->ref());
    }
    for (const ParticleCollision& hit : batch) {
        for (const Ref<Component>& ref : receivers) {
            // Looked up afresh for each hit, since an earlier call may have destroyed the
            // component; the cast of a null pointer then gives null and it is skipped.
            Component* c = ref.get();
            auto* receiver = dynamic_cast<ParticleCollisionReceiver*>(c);
            if (!receiver)
                continue;
            guardedCall(*c, "onParticleCollision", [&] { receiver->onParticleCollision(hit); });
        }
    }
}

}  // namespace engine
