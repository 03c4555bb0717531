/*
 * Turns queued finger events into keys, axes and UI pointer calls, once per poll. The finger
 * methods only append to a queue; poll lets the inner source fill the state, refreshes the layout
 * and visibility, then replays the queue in arrival order, so fingers land on the current layout.
 * What a finger took on landing is kept in a map by finger id, and its moves and its lift follow
 * that entry, not the place it has reached. The stick, the buttons and the summed look motion are
 * then merged into the inner source's state, and drawList draws from the same objects.
 */
#include "engine/touch/TouchControls.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/ui/UiEvents.h"

namespace engine {

namespace {

// Translucent, so the scene shows through; pressing raises the alpha, from 0.22 to 0.5 for white
// and from 0.3 to 0.65 for spray.
constexpr Color kFill{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color kPressedFill{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Color kSprayFill{0.45f, 0.75f, 1.0f, 0.3f};
constexpr Color kSprayPressedFill{0.6f, 0.85f, 1.0f, 0.65f};
constexpr Color kGlyph{1.0f, 1.0f, 1.0f, 0.7f};
constexpr Color kPressedGlyph{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The layout is built here so that it is usable before the first poll. No left-handed condition
// can be set yet, so it starts right-handed and the first poll mirrors it if wanted.
TouchControls::TouchControls(Runtime& runtime, std::unique_ptr<InputSource> inner)
    : runtime_(runtime), inner_(std::move(inner)) {
    stick_.setDeadZone(kDeadZone);
    relayout();
}

void TouchControls::fingerDown(std::int64_t finger, Vec2 at) {
    pending_.push_back({Phase::Down, finger, at});
}

void TouchControls::fingerMove(std::int64_t finger, Vec2 at) {
    pending_.push_back({Phase::Move, finger, at});
}

void TouchControls::fingerUp(std::int64_t finger, Vec2 at) {
    pending_.push_back({Phase::Up, finger, at});
}

void TouchControls::fingerCancel(std::int64_t finger) {
    pending_.push_back({Phase::Cancel, finger, {0.0f, 0.0f}});
}

// Queues cancels behind the events already waiting, so a down that has not been applied yet is
// also undone in the next poll. With fingers 3 and 5 known and downs pending for 5 and 7, the list
// 3, 5, 5, 7 is reduced to one cancel each for 3, 5 and 7.
void TouchControls::cancelAll() {
    std::vector<std::int64_t> ids;
    for (const auto& [id, f] : fingers_)
        ids.push_back(id);
    for (const Event& e : pending_) {
        if (e.phase == Phase::Down)
            ids.push_back(e.finger);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const std::int64_t id : ids)
        fingerCancel(id);
}

// The condition from setShownWhen is asked last, only when the other checks pass.
bool TouchControls::shouldShow() const {
    if (!enabled_ || !(runtime_.time().timeScale() > 0.0))
        return false;
    if (!sceneName_.empty() && runtime_.activeScene().name() != sceneName_)
        return false;
    return !shownWhen_ || shownWhen_();
}

// Rebuilds only when the size or the handedness changed. The sizes are compared after the same
// clamp to 1 that forScreen applies; with raw values a 0 by 0 window would never match and would
// be laid out again on each poll. A new layout_ has width 0, so the first call goes through.
void TouchControls::relayout() {
    const int w = runtime_.app().screenWidth();
    const int h = runtime_.app().screenHeight();
    const bool leftHanded = leftHandedWhen_ && leftHandedWhen_();
    if (layout_.width == std::max(w, 1) && layout_.height == std::max(h, 1) &&
        layout_.leftHanded == leftHanded)
        return;
    layout_ = TouchLayout::forScreen(w, h, leftHanded);
    stick_.setRadius(layout_.stickRest.radius);
    spray_.place(layout_.spray.center, layout_.spray.radius);
    rotate_.place(layout_.rotate.center, layout_.rotate.radius);
    nozzle_.place(layout_.nozzle.center, layout_.nozzle.radius);
    preview_.place(layout_.preview.center, layout_.preview.radius);
}

// Null for None, Ui, Stick and Look; lift relies on this to do nothing for a finger that holds no
// control.
TouchButton* TouchControls::buttonFor(Control control) {
    switch (control) {
        case Control::Spray:
            return &spray_;
        case Control::Rotate:
            return &rotate_;
        case Control::Nozzle:
            return &nozzle_;
        case Control::Preview:
            return &preview_;
        default:
            return nullptr;
    }
}

const TouchButton& TouchControls::button(Control control) const {
    switch (control) {
        case Control::Rotate:
            return rotate_;
        case Control::Nozzle:
            return nozzle_;
        case Control::Preview:
            return preview_;
        default:
            return spray_;
    }
}

// With pointers 1 and 3 in use this gives 2. Fingers that are not on the UI carry -1 and so block
// no id.
int TouchControls::freePointerId() const {
    // 0 is the mouse's pointer; fingers take the lowest id above it that is free.
    for (int id = 1;; ++id) {
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) {
            return entry.second.pointerId == id;
        });
        if (!taken)
            return id;
    }
}

// Decides once what the finger holds, in this order: UI button, action button, stick zone, look
// area. The action buttons lie on the look side, so testing them later would turn a press into a
// look drag.
void TouchControls::land(std::int64_t finger, Vec2 at) {
    Finger f;
    f.last = at;
    UiEvents& ui = UiEvents::of(runtime_);
    if (ui.buttonAt(at)) {
        f.control = Control::Ui;
        f.pointerId = freePointerId();
        ui.pointerDown(at, f.pointerId);
    } else if (visible_) {
        for (const Control c :
             {Control::Spray, Control::Rotate, Control::Nozzle, Control::Preview}) {
            TouchButton* b = buttonFor(c);
            if (b->contains(at)) {
                b->press();
                f.control = c;
                break;
            }
        }
        if (f.control == Control::None) {
            const bool lookTaken = std::any_of(
                fingers_.begin(), fingers_.end(),
                [](const auto& entry) { return entry.second.control == Control::Look; });
            // A second finger in the zone while the stick is held takes nothing; it does not fall
            // through to the look area.
            if (layout_.inStickZone(at)) {
                if (!stick_.active()) {
                    stick_.begin(at);
                    f.control = Control::Stick;
                }
            } else if (!lookTaken) {
                f.control = Control::Look;
            }
        }
    }
    // Stored even when it holds nothing, so the finger is known until it lifts; moving cannot give
    // it a control later.
    fingers_[finger] = f;
}

void TouchControls::lift(std::int64_t finger, Vec2 at, bool cancelled) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end())
        return;
    // Copied and erased before the calls below, so a click handler run by pointerUp already finds
    // the finger gone and its pointer id free.
    const Finger f = it->second;
    fingers_.erase(it);
    switch (f.control) {
        case Control::Ui:
            if (cancelled)
                UiEvents::of(runtime_).pointerCancel(f.pointerId);
            else
                UiEvents::of(runtime_).pointerUp(at, f.pointerId);
            break;
        case Control::Stick:
            stick_.end();
            break;
        case Control::Look:
            // A lift adds the stretch since the last move: from x 300 to 310 adds 10. A cancel
            // must not, because fingerCancel passes 0, 0 and a repeated down passes the new
            // landing point, and either would swing the view.
            if (!cancelled)
                lookDelta_ += at - f.last;
            break;
        default:
            if (TouchButton* b = buttonFor(f.control))
                b->release();
            break;
    }
}

void TouchControls::apply(const Event& event) {
    switch (event.phase) {
        case Phase::Down:
            // A finger that goes down again without having lifted starts over.
            lift(event.finger, event.at, true);
            land(event.finger, event.at);
            break;
        // Moves of an unknown finger are dropped. For a finger on a button only the position is
        // recorded, so sliding off an action button does not release it.
        case Phase::Move: {
            const auto it = fingers_.find(event.finger);
            if (it == fingers_.end())
                break;
            Finger& f = it->second;
            if (f.control == Control::Stick)
                stick_.moveTo(event.at);
            else if (f.control == Control::Look)
                lookDelta_ += event.at - f.last;
            f.last = event.at;
            break;
        }
        case Phase::Up:
            lift(event.finger, event.at, false);
            break;
        case Phase::Cancel:
            lift(event.finger, event.at, true);
            break;
    }
}

// UI fingers keep their pointers. The others stay in the map with None, so when the controls come
// back a finger that is still down must lift and land again to take one.
void TouchControls::dropControls() {
    for (auto& [id, f] : fingers_) {
        if (f.control != Control::Ui)
            f.control = Control::None;
    }
    stick_.end();
    for (TouchButton* b : {&spray_, &rotate_, &nozzle_, &preview_})
        b->releaseAll();
    lookDelta_ = {0.0f, 0.0f};
}

// The inner source goes first because the code below adds to its state or overrides it. visible_
// must be settled before the events are applied, since land reads it.
void TouchControls::poll(InputState& state) {
    if (inner_)
        inner_->poll(state);
    relayout();
    const bool show = shouldShow();
    if (!show)
        dropControls();
    visible_ = show;
    // Taken out first: a UI click run from here may queue more events for the next frame.
    std::vector<Event> events;
    events.swap(pending_);
    for (const Event& e : events)
        apply(e);
    // While hidden, the events above have still reached the UI buttons, but nothing is added to
    // the state.
    if (!visible_)
        return;

    // Bits are only set here, never cleared, so a key held on the inner source stays held when its
    // touch button is up.
    for (TouchButton* b : {&spray_, &rotate_, &nozzle_, &preview_}) {
        const auto key = static_cast<std::size_t>(b->key());
        if (b->held())
            state.held.set(key);
        if (b->wentDown())
            state.pressed.set(key);
        if (b->wentUp())
            state.released.set(key);
        b->endFrame();
    }
    // Only a pushed stick drives the movement axes; otherwise they stay the inner source's
    // (its controller stick, or the keys).
    if (const Vec2 v = stick_.value(); v != Vec2{0.0f, 0.0f}) {
        state.axes["Horizontal"] = v.x;
        state.axes["Vertical"] = v.y;
    }
    if (stick_.running())
        state.held.set(static_cast<std::size_t>(KeyCode::LeftShift));
    const bool looking = std::any_of(fingers_.begin(), fingers_.end(), [](const auto& entry) {
        return entry.second.control == Control::Look;
    });
    // The sum can be nonzero with no look finger left, when the finger dragged and lifted within
    // one snapshot.
    if (looking || lookDelta_ != Vec2{0.0f, 0.0f}) {
        // A drag over a tenth of the shorter side gives 7.2 on any screen: 72 pixels times 0.1 at
        // 720, 108 pixels times 0.0667 at 1080. The layout keeps shorterSide at 1 or more, so the
        // division is defined.
        const float scale = kLookUnitsPerPixel * kLookReferenceSide / layout_.shorterSide;
        state.axes["Mouse X"] += lookDelta_.x * scale;
        state.axes["Mouse Y"] += lookDelta_.y * scale;
    }
    lookDelta_ = {0.0f, 0.0f};
}

TouchControls::Control TouchControls::controlOf(std::int64_t finger) const {
    const auto it = fingers_.find(finger);
    return it == fingers_.end() ? Control::None : it->second.control;
}

int TouchControls::pointerIdOf(std::int64_t finger) const {
    const auto it = fingers_.find(finger);
    return it == fingers_.end() ? -1 : it->second.pointerId;
}

std::vector<TouchDrawItem> TouchControls::drawList() const {
    std::vector<TouchDrawItem> items;
    if (!visible_)
        return items;
    const float s = layout_.shorterSide;

    // While held, the stick is drawn where the finger landed, otherwise at its resting place.
    const Vec2 base = stick_.active() ? stick_.origin() : layout_.stickRest.center;
    const float r = layout_.stickRest.radius;
    TouchDrawItem area;
    area.shape = TouchShape::Circle;
    area.center = base;
    area.halfSize = {r, r};
    area.color = {1.0f, 1.0f, 1.0f, stick_.active() ? 0.14f : 0.08f};
    area.label = "Stick";
    area.pressed = stick_.active();
    items.push_back(area);
    TouchDrawItem rim = area;
    rim.shape = TouchShape::Ring;
    rim.thickness = 0.012f * s;
    rim.color = stick_.active() ? kPressedFill : kFill;
    items.push_back(rim);
    TouchDrawItem knob;
    knob.shape = TouchShape::Circle;
    knob.center = stick_.active() ? stick_.knob() : base;
    knob.halfSize = {layout_.knobRadius, layout_.knobRadius};
    knob.color = stick_.active() ? kPressedFill : kFill;
    knob.label = "Knob";
    knob.pressed = stick_.active();
    items.push_back(knob);

    const auto add = [&](const TouchButton& b, TouchShape shape, TouchGlyph glyph) {
        TouchDrawItem item;
        item.shape = shape;
        item.center = b.center();
        // A radius of 60 gives a rectangle reaching 60 across and 45 up from its centre, with
        // corners of 21.
        item.halfSize = shape == TouchShape::RoundedRect ? Vec2{b.radius(), b.radius() * 0.75f}
                                                         : Vec2{b.radius(), b.radius()};
        item.cornerRadius = b.radius() * 0.35f;
        item.pressed = b.held();
        item.color = item.pressed ? kPressedFill : kFill;
        item.glyph = glyph;
        item.glyphColor = item.pressed ? kPressedGlyph : kGlyph;
        item.label = b.label();
        items.push_back(item);
    };
    add(spray_, TouchShape::Circle, TouchGlyph::Spray);
    // Recolours the item just added, so this must directly follow the spray button's add.
    items.back().color = items.back().pressed ? kSprayPressedFill : kSprayFill;
    add(rotate_, TouchShape::Circle, TouchGlyph::Rotate);
    add(nozzle_, TouchShape::RoundedRect, TouchGlyph::Nozzle);
    add(preview_, TouchShape::RoundedRect, TouchGlyph::Preview);
    return items;
}

}  // namespace engine
