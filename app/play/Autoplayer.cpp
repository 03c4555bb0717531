/*
 * Turns the state of the running level into axis, key and mouse input, frame by frame.
 * beforeFrame() passes a row of gates in order: level not playable, wrong nozzle, no object left,
 * no dirt found. Each one idles and ends the frame; past them drive() walks, aims and sprays. The
 * object is kept until it is clean or gone, while the dirt spot is chosen anew every few frames
 * and spots that stay dirty rest in avoid_ for a time. afterFrame() reports and sets complete_,
 * after which beforeFrame() just idles.
 */
#include "app/play/Autoplayer.h"

#include "app/play/DirtFinder.h"
#include "app/play/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "engine/character/FirstPersonController.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelBase.h"
#include "game/gameplay/UIManager.h"
#include "game/persistence/GameData.h"
#include "game/washer/WM_Attachment.h"
#include "game/washer/WM_Spray.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/HitParticlesPainter.h"
#include "paint/PaintTexture.h"
#include "paint/TexelSurfaceMap.h"
#include "paint/TexelSurfaceMapCache.h"

using game::GameData;
using game::GamePlayHandler;
using game::LevelBase;
using game::Paint3D_ObjectToBeWashed;
using game::UIManager;
using game::WM_Attachment;
using game::WM_Spray;

namespace app {

namespace {

using engine::KeyCode;
using engine::Vec3;

// How the player stands and aims.
constexpr float kStandDistance = 2.3f;        // from a wall it washes, metres
constexpr float kGroundStandDistance = 2.0f;  // from dirt on the ground, horizontally
constexpr float kArrived = 0.35f;             // close enough to the spot it walks to
// Longer than both stand distances, so spraying can begin during the walk, before the player has
// arrived.
constexpr float kSprayReach = 4.3f;           // sprays when the dirt is at most this far
constexpr float kAimTolerance = 4.0f;         // degrees off the dirt that still spray
// An error of 10 degrees gives a step of 6; one of 20 would give 12 and is cut to kMaxLookStep, 8.
constexpr float kAimGain = 0.6f;              // share of the aim error corrected per frame
constexpr float kMaxLookStep = 8.0f;          // degrees per frame at most
// Decide again every few frames; give a spot up when it does not get cleaner.
constexpr int kDecideEvery = 4;
// The count grows by kDecideEvery and must exceed this, so a spot is given up at 244 frames, after
// 61 decisions in a row that kept it.
constexpr int kStuckFrames = 240;
constexpr double kAvoidSeconds = 20.0;
// Serves two tests: dirt this near a given-up spot is passed over, and a new choice this near the
// last one counts as the same spot.
constexpr float kAvoidRadius = 0.35f;
constexpr const char* kJetName = "Nozzle Jet";

// Brings a difference of two headings to the short way round: 170 - (-170) = 340 becomes -20, so
// the view does not turn almost a full circle.
float wrapDegrees(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}
// Heading in degrees around the y axis: 0 along +z, 90 along +x.
float yawOf(const Vec3& d) {
    return glm::degrees(std::atan2(d.x, d.z));
}
// Positive looking down, as the controller counts pitch.
float pitchOf(const Vec3& d) {
    // The floor on the length keeps a zero vector from dividing by zero, and the clamp keeps
    // rounding from pushing asin out of its domain, which would give NaN.
    return -glm::degrees(std::asin(std::clamp(d.y / std::max(glm::length(d), 1e-6f), -1.0f, 1.0f)));
}
Vec3 flat(const Vec3& v) {
    return Vec3{v.x, 0.0f, v.z};
}

}  // namespace

Autoplayer::Autoplayer(engine::Runtime& runtime, engine::ScriptedInput& input, std::ostream& out)
    : rt_(runtime), input_(input), out_(out) {}

Autoplayer::~Autoplayer() = default;

// Sets the four axes to zero and lets the trigger go, so that a frame without a goal does not
// carry on the last walk, turn or spray.
void Autoplayer::idle() {
    input_.setAxis("Horizontal", 0.0f);
    input_.setAxis("Vertical", 0.0f);
    input_.setAxis("Mouse X", 0.0f);
    input_.setAxis("Mouse Y", 0.0f);
    input_.release(KeyCode::Mouse0);
}

engine::SceneObject* Autoplayer::activeNozzle() const {
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    WM_Spray* spray = handler ? handler->MachineSpray.get() : nullptr;
    WM_Attachment* nozzle = spray ? spray->Nozzle() : nullptr;
    return nozzle ? &nozzle->object() : nullptr;
}

// Finds the jet through the HitParticlesPainter below the nozzle, not by name. Null when the
// handler, spray, nozzle or painter is missing, so callers must check.
engine::SceneObject* Autoplayer::activeJet() const {
    engine::SceneObject* nozzle = activeNozzle();
    auto* painter = nozzle ? nozzle->getComponentInChildren<paint::HitParticlesPainter>() : nullptr;
    return painter ? &painter->object() : nullptr;
}

// Picks the uncleaned objective object nearest the player, with height left out of the distance.
// On a tie the earlier one in the list stays. Null without a level or player, or when nothing is
// left to wash.
Paint3D_ObjectToBeWashed* Autoplayer::chooseObject() {
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    LevelBase* level = handler ? handler->CurrentLevel() : nullptr;
    engine::SceneObject* player = handler ? handler->Player.get() : nullptr;
    if (!level || !player)
        return nullptr;
    const Vec3 at = player->transform().position();
    Paint3D_ObjectToBeWashed* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : level->m_GameObjective.m_WashingObjects) {
        Paint3D_ObjectToBeWashed* o = ref.get();
        if (!o || o->isCleaned)
            continue;
        const float d = glm::length(flat(o->transform().position() - at));
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

std::optional<Vec3> Autoplayer::chooseDirt(Target& target, const Vec3& near) {
    Paint3D_ObjectToBeWashed* object = target.object.get();
    auto* texture = object ? object->object().getComponent<paint::PaintTexture>() : nullptr;
    const auto live = texture ? texture->current() : nullptr;
    if (!live)
        return std::nullopt;
    // The surface map fits one mask size only, as texel indices depend on width and height. It is
    // kept in the target and fetched again just when the live mask's size differs.
    if (!target.map || target.width != live->width() || target.height != live->height()) {
        auto* filter = object->object().getComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh)
            return std::nullopt;
        target.width = live->width();
        target.height = live->height();
        target.map = rt_.system<paint::TexelSurfaceMapCache>().get(filter->mesh, target.width,
                                                                   target.height);
    }
    const double now = rt_.time().time();
    // Expired spots go first, so that dirt there can be chosen again in this very search.
    std::erase_if(avoid_, [&](const Avoid& a) { return a.until < now; });
    DirtFinder::Query query;
    query.map = target.map.get();
    query.texels = &live->data();
    query.localToWorld = object->transform().localToWorldMatrix();
    query.near = near;
    for (const Avoid& av : avoid_)
        query.avoided.push_back(av.point);
    query.avoidRadius = kAvoidRadius;
    return DirtFinder::nearest(query);
}

// Precondition: the handler and its player exist; they are used here unchecked because
// beforeFrame() has tested them. Sets walking, looking and the trigger afresh on each call. The
// walk and the aim are independent, so the player can turn and spray while still on the way.
void Autoplayer::drive(const Vec3& dirt, const Vec3& normal) {
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    engine::SceneObject* player = handler->Player.get();
    auto* walker = player->getComponent<engine::FirstPersonController>();
    engine::SceneObject* jet = activeJet();
    if (!walker || !jet) {
        idle();
        return;
    }
    const Vec3 feet = player->transform().position();

    // Where to stand: in front of a wall, or a couple of metres from dirt on the ground.
    Vec3 spot;
    const Vec3 n = flat(normal);
    // An up axis tilted more than about 45 degrees from vertical counts as a wall. The length test
    // keeps normalize() from a vector with no horizontal part.
    if (std::abs(normal.y) < 0.7f && glm::length(n) > 1e-3f) {
        spot = dirt + glm::normalize(n) * kStandDistance;
    } else {
        // Dirt on the ground or a table top: stand off it on the side the player came from
        // when it started on the object, so the spot does not run ahead of the walk.
        spot = flat(dirt) + approach_ * kGroundStandDistance;
    }
    // Built once, from the body the controller moves with, and kept as long as this Autoplayer.
    // The player's own layer is taken out of the mask so that the player does not count as an
    // obstacle to itself.
    if (!grid_) {
        const engine::MoverSettings body = walker->moverSettings();
        WalkGrid::Body shape;
        shape.radius = body.radius;
        shape.height = body.height;
        shape.stepOffset = body.stepOffset;
        shape.layers =
            walker->collisionLayers.value & ~(1u << static_cast<unsigned>(player->layer()));
        grid_.emplace(engine::PhysicsWorld::of(rt_), shape);
    }
    // With no free place found, the wished spot stays as it is.
    if (const auto open = grid_->nearestFree(spot))
        spot = *open;

    const float distance = glm::length(flat(spot - feet));
    float vertical = 0.0f;
    float horizontal = 0.0f;
    if (distance > kArrived) {
        // Plan the walk round whatever stands in the way; plan again when the spot moves,
        // now and then, and when the body stopped moving.
        if (glm::length(feet - lastFeet_) > 0.05f) {
            // The reference moves only after 5 cm of travel, so slow progress adds up over several
            // frames and still resets the count.
            lastFeet_ = feet;
            stillFrames_ = 0;
        } else {
            ++stillFrames_;
        }
        if (stillFrames_ > 30) {
            // Caught on a corner: step sideways for a moment, one way and then the other.
            stillFrames_ = 0;
            // Reached on the 31st still frame. The old way is dropped so that the next one is
            // planned from where the body now stands.
            wiggleFrames_ = 20;
            wiggleSide_ = -wiggleSide_;
            way_.clear();
        }
        // An empty way means planning on each frame. Otherwise the test is short-circuited: the
        // countdown runs only while the goal stays within 0.4 m, giving a new plan after 60 such
        // frames.
        if (way_.empty() || glm::length(flat(spot - plannedGoal_)) > 0.4f || --replanIn_ <= 0) {
            way_ = grid_->path(feet, spot);
            plannedGoal_ = spot;
            replanIn_ = 60;
        }
        // Drops waypoints already reached but keeps the last one, so there is still something to
        // head for.
        while (way_.size() > 1 && glm::length(flat(way_.front() - feet)) < 0.3f)
            way_.erase(way_.begin());
        const Vec3 next = way_.empty() ? spot : way_.front();
        Vec3 toNext = flat(next - feet);
        const float step = glm::length(toNext);
        Vec3 move = step > 1e-4f ? toNext / step : Vec3{0.0f};
        if (wiggleFrames_ > 0) {
            --wiggleFrames_;
            // 100 degrees rather than 90 adds a slight backward part, which helps the body come
            // off the corner.
            move = glm::angleAxis(glm::radians(100.0f * static_cast<float>(wiggleSide_)),
                                  Vec3{0, 1, 0}) *
                   move;
        }
        // Slows down over the last 0.6 m: at 0.45 m the axes get 0.75 of full speed, so the player
        // does not run past the spot.
        const float speed = std::min(1.0f, distance / 0.6f);
        const Vec3 forward = glm::normalize(flat(player->transform().forward()));
        const Vec3 right = glm::normalize(flat(player->transform().right()));
        // The axes are relative to the view, which the aim below keeps turning, so the world
        // direction is split anew into forward and right parts.
        vertical = glm::dot(move, forward) * speed;
        horizontal = glm::dot(move, right) * speed;
    } else {
        way_.clear();
    }
    input_.setAxis("Vertical", vertical);
    input_.setAxis("Horizontal", horizontal);

    // Look so that the jet points at the dirt: the jet turns with the view.
    const Vec3 nozzle = jet->transform().position();
    Vec3 want = dirt - nozzle;
    // Measured before the aim is raised, so the range test below uses the true distance to the
    // dirt.
    const float reach = glm::length(want);
    // The water falls a little on its way; aim that much higher.
    if (auto* water = jet->getComponent<engine::ParticleSystem>()) {
        const float speed = 0.5f * (water->main.startSpeed.min + water->main.startSpeed.max);
        if (speed > 0.1f) {
            // Flight time is distance over the middle start speed: 4 m at 20 m/s takes 0.2 s,
            // which raises the aim by 0.02 times kGravity times the gravity modifier.
            const float flight = reach / speed;
            want.y += 0.5f * engine::ParticleMainModule::kGravity * water->main.gravityModifier *
                      flight * flight;
        }
    }
    const Vec3 pointing = jet->transform().forward();
    const float yawError = wrapDegrees(yawOf(want) - yawOf(pointing));
    const float pitchError = pitchOf(want) - pitchOf(pointing);
    // The step is in degrees and is divided by the sensitivity to get the axis value; the fallback
    // of 1 avoids dividing by zero.
    const float sensitivity = walker->lookSensitivity > 0.0f ? walker->lookSensitivity : 1.0f;
    const float yawStep = std::clamp(yawError * kAimGain, -kMaxLookStep, kMaxLookStep);
    const float pitchStep = std::clamp(pitchError * kAimGain, -kMaxLookStep, kMaxLookStep);
    input_.setAxis("Mouse X", yawStep / sensitivity);
    // The pointer going up looks up (a smaller pitch), or down with the look inverted.
    const float tiltSign = walker->invertLook ? -1.0f : 1.0f;
    input_.setAxis("Mouse Y", -pitchStep / sensitivity * tiltSign);

    // Judged by the errors before this frame's turn, so the trigger follows where the jet points
    // now.
    const bool onTarget =
        std::abs(yawError) < kAimTolerance && std::abs(pitchError) < kAimTolerance;
    if (onTarget && reach < kSprayReach)
        input_.press(KeyCode::Mouse0);
    else
        input_.release(KeyCode::Mouse0);
}

void Autoplayer::beforeFrame() {
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    engine::SceneObject* player = handler ? handler->Player.get() : nullptr;
    if (complete_ || !handler || handler->IsIntroPlaying() || !player ||
        !player->activeInHierarchy() || rt_.time().timeScale() <= 0.0) {
        idle();
        return;
    }
    // The jet cleans spots precisely; take it in hand first.
    engine::SceneObject* nozzle = activeNozzle();
    engine::SceneObject* jet = activeJet();
    // Taps C at most once in ten frames, which leaves time for the change to show before the next
    // tap. Without the wait it could switch past the jet.
    if (nozzle && nozzle->name() != kJetName) {
        idle();
        if (nozzleWait_ <= 0) {
            input_.tap(KeyCode::C);
            nozzleWait_ = 10;
        }
        --nozzleWait_;
        return;
    }

    // Clearing dirt_ as well makes the search on the new object start from the jet and resets the
    // stuck count.
    if (!target_ || !target_->object || target_->object->isCleaned) {
        target_.reset();
        dirt_.reset();
        if (Paint3D_ObjectToBeWashed* next = chooseObject()) {
            target_ = Target{};
            target_->object = engine::refTo(next);
            // Direction from the object to the player, fixed once per object. Closer than 0.1 m it
            // is too short to trust, so a set direction is used.
            approach_ = flat(player->transform().position() - next->transform().position());
            approach_ =
                glm::length(approach_) > 0.1f ? glm::normalize(approach_) : Vec3{0.0f, 0.0f, -1.0f};
            // Show where the dirt is, as a player starting on an object would.
            input_.tap(KeyCode::Tab);
        }
    }
    if (!target_) {
        idle();
        return;
    }

    if (--decideIn_ <= 0 || !dirt_) {
        decideIn_ = kDecideEvery;
        // Searching from the last dirt makes the washing go on to its neighbours instead of
        // jumping about.
        const Vec3 from = dirt_ ? *dirt_ : (jet ? jet->transform().position() : Vec3{0.0f});
        auto next = chooseDirt(*target_, from);
        if (next && dirt_ && glm::length(*next - *dirt_) < kAvoidRadius) {
            framesOnDirt_ += kDecideEvery;
        } else {
            framesOnDirt_ = 0;
        }
        // The spot stays the aim until the next decision, which then passes over it.
        if (next && framesOnDirt_ > kStuckFrames) {
            // This spot does not get cleaner from here: leave it for a while.
            avoid_.push_back(Avoid{*next, rt_.time().time() + kAvoidSeconds});
            framesOnDirt_ = 0;
        }
        if (!next && !avoid_.empty()) {
            // Every spot left was given up on: try them again (from wherever the player is now).
            avoid_.clear();
            next = chooseDirt(*target_, from);
        }
        dirt_ = next;
    }
    if (!dirt_) {
        idle();
        return;
    }
    // The object's up axis stands in for the normal at the dirt, one direction for the whole
    // object.
    drive(*dirt_, target_->object->transform().up());
}

void Autoplayer::report() {
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    if (std::getenv("KORVANE_AUTOPLAY_DEBUG")) {
        engine::SceneObject* p = handler ? handler->Player.get() : nullptr;
        engine::SceneObject* jet = activeJet();
        out_ << "  debug: handler " << (handler != nullptr) << " intro "
             << (handler && handler->IsIntroPlaying()) << " player "
             << (p ? p->activeInHierarchy() : -1) << " jet " << (jet ? jet->name() : "none")
             << " level " << (handler && handler->CurrentLevel()) << " target "
             << target_.has_value() << " dirt " << dirt_.has_value();
        if (p)
            out_ << " at " << p->transform().position().x << "," << p->transform().position().z;
        out_ << " way " << way_.size() << " goal " << plannedGoal_.x << "," << plannedGoal_.z;
        if (!way_.empty())
            out_ << " next " << way_.front().x << "," << way_.front().z;
        if (dirt_)
            out_ << " dirt at " << dirt_->x << "," << dirt_->y << "," << dirt_->z;
        if (jet)
            out_ << " jet fwd " << jet->transform().forward().x << ","
                 << jet->transform().forward().y << "," << jet->transform().forward().z;
        out_ << "\n";
    }
    LevelBase* level = handler ? handler->CurrentLevel() : nullptr;
    int clean = 0;
    int total = 0;
    float overall = 0.0f;
    if (level) {
        for (const auto& ref : level->m_GameObjective.m_WashingObjects) {
            ++total;
            // An entry whose object is gone counts in the total but not as clean.
            clean += ref && ref->isCleaned ? 1 : 0;
        }
        overall = level->m_GameObjective.finalPercent;
    }
    // The cast cuts the fraction off: 99.7 prints as 99.
    out_ << "autoplay: " << lastReport_ << " s, level " << (level ? GameData::CURRENT_LEVEL() : 0)
         << ", " << static_cast<int>(overall) << "% washed, " << clean << " of " << total
         << " objects clean";
    if (target_ && target_->object)
        out_ << ", washing '" << target_->object->ObjectName << "'";
    out_ << "\n";
}

void Autoplayer::afterFrame() {
    if (complete_)
        return;
    const long long second = static_cast<long long>(rt_.time().time());
    // A frame that jumps over several seconds gives one report, not one for each.
    if (second > lastReport_) {
        lastReport_ = second;
        report();
    }
    UIManager* ui = UIManager::Instance.get();
    engine::SceneObject* panel = ui ? ui->LevelCompletePanel.get() : nullptr;
    // Set once and kept, even if the panel closes later; idle() also lets the trigger go before
    // the next user of the input.
    if (panel && panel->activeInHierarchy()) {
        complete_ = true;
        idle();
        GamePlayHandler* handler = GamePlayHandler::Instance.get();
        out_ << "autoplay: level " << GameData::CURRENT_LEVEL() << " complete after "
             << rt_.time().time() << " s of game time, finish time "
             << (handler ? handler->PlayTime() : std::string("?")) << "\n";
    }
}

}  // namespace app
