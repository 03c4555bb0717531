/*
 * Keeps one highlighted button and moves it by screen geometry. Each frame afterUpdate() first
 * drops or repairs the selection, then turns the held axes into moves with a repeat timer, and
 * last handles submit. Both move() and submit() choose from reachableButtons(), which asks
 * UiEvents what a pointer would hit, so keys and pointer agree on what is covered. Changes of
 * selection go through select(), which keeps the highlight flag on one button.
 */
#include "engine/ui/UiNavigation.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiHierarchy.h"

namespace engine {

namespace {

// Screen pixels with y upwards. A button without a RectTransform counts as lying at the origin;
// reachableButtons() leaves such buttons out.
Vec2 centreOf(const Button& button) {
    const RectTransform* rect = button.rectTransform();
    return rect ? rect->screenRect().center() : Vec2{0.0f, 0.0f};
}

Vec2 unitOf(UiNavigation::Direction direction) {
    switch (direction) {
        case UiNavigation::Direction::Left:
            return {-1.0f, 0.0f};
        case UiNavigation::Direction::Right:
            return {1.0f, 0.0f};
        case UiNavigation::Direction::Up:
            return {0.0f, 1.0f};
        case UiNavigation::Direction::Down:
            return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

// Centres closer than this along the direction count as level with each other, not ahead.
constexpr float kAheadSlack = 1.0f;

}  // namespace

UiNavigation& UiNavigation::of(Runtime& runtime) {
    return runtime.system<UiNavigation>();
}

UiNavigation* UiNavigation::find(Runtime& runtime) {
    return runtime.findSystem<UiNavigation>();
}

bool UiNavigation::isActive() const {
    if (!enabled_)
        return false;
    // With no play scene set, navigation counts as active in every scene. A time scale of 0 in the
    // play scene also makes it active.
    const bool playing = !playScene_.empty() && runtime_.activeScene().name() == playScene_ &&
                         runtime_.time().timeScale() > 0.0;
    return !playing;
}

void UiNavigation::select(Button* button) {
    Button* previous = selected_.get();
    // Selecting the same button again changes nothing. Past this point the old highlight goes off
    // before the new one comes on.
    if (previous == button)
        return;
    if (previous)
        previous->highlighted_ = false;
    selected_ = button ? refTo(button) : Ref<Button>{};
    if (button)
        button->highlighted_ = true;
}

std::vector<Button*> UiNavigation::reachableButtons() const {
    std::vector<Button*> buttons;
    const UiEvents& events = UiEvents::of(runtime_);
    for (const UiElement& element : UiHierarchy::collect(runtime_)) {
        for (Button* b : element.object->getComponents<Button>()) {
            // The cheap checks come first, since buttonAt() walks the whole hierarchy again for
            // each button that gets that far.
            if (b->canClick() && b->rectTransform() && events.buttonAt(centreOf(*b)) == b)
                buttons.push_back(b);
        }
    }
    return buttons;
}

Button* UiNavigation::nearestInDirection(const Button& from, Direction direction,
                                         const std::vector<Button*>& candidates) {
    const Vec2 origin = centreOf(from);
    const Vec2 along = unitOf(direction);
    // The direction turned a quarter: Right (1, 0) gives (0, 1). The sign does not matter, as the
    // score takes the absolute value.
    const Vec2 across{-along.y, along.x};
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* candidate : candidates) {
        if (candidate == &from)
            continue;
        const Vec2 d = centreOf(*candidate) - origin;
        const float ahead = glm::dot(d, along);
        if (ahead <= kAheadSlack)
            continue;
        // A button 100 ahead and 30 to the side scores 100 + 2 * 30 = 160, so one 150 straight
        // ahead wins.
        const float score = ahead + kSidewaysWeight * std::fabs(glm::dot(d, across));
        // Strictly less, so among equal scores the earliest in drawing order stays.
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Button* UiNavigation::topmost(const std::vector<Button*>& candidates) {
    Button* best = nullptr;
    Vec2 bestCentre{0.0f, 0.0f};
    for (Button* candidate : candidates) {
        const Vec2 c = centreOf(*candidate);
        const bool higher = c.y > bestCentre.y + kAheadSlack;
        // Centres at y 200 and 200.5 count as one row, where the smaller x wins; at 200 and 202
        // the higher one wins whatever its x.
        const bool level = std::fabs(c.y - bestCentre.y) <= kAheadSlack;
        if (!best || higher || (level && c.x < bestCentre.x)) {
            best = candidate;
            bestCentre = c;
        }
    }
    return best;
}

Button* UiNavigation::move(Direction direction) {
    const std::vector<Button*> candidates = reachableButtons();
    Button* current = selected();
    // The first move only picks a starting button; the direction itself is not used then.
    if (!current) {
        select(topmost(candidates));
    } else if (Button* next = nearestInDirection(*current, direction, candidates)) {
        select(next);
    }
    return selected();
}

bool UiNavigation::submit() {
    Button* current = selected();
    if (!current) {
        // With nothing selected, submit only shows the player where the selection is. The click
        // takes a second submit.
        select(topmost(reachableButtons()));
        return false;
    }
    return UiEvents::of(runtime_).press(current->object());
}

std::optional<UiNavigation::Direction> UiNavigation::heldDirection() const {
    const Input& input = runtime_.input();
    const float x = input.getAxis("Horizontal");
    const float y = input.getAxis("Vertical");
    if (std::fabs(x) < kAxisThreshold && std::fabs(y) < kAxisThreshold)
        return std::nullopt;
    // The stronger axis wins and a tie goes to the horizontal one: x 0.7 with y -0.7 reads as
    // Right.
    if (std::fabs(x) >= std::fabs(y))
        return x > 0.0f ? Direction::Right : Direction::Left;
    return y > 0.0f ? Direction::Up : Direction::Down;
}

void UiNavigation::afterUpdate(Runtime& runtime) {
    const Input& input = runtime.input();
    const Vec2 mouse = input.mousePosition();
    // The first frame has no earlier position to compare with, so it never counts as movement.
    const bool mouseMoved = lastMouse_ && *lastMouse_ != mouse;
    // Updated even while navigation is off, so mouse movement during play does not count as
    // movement on the first menu frame.
    lastMouse_ = mouse;

    if (!isActive()) {
        clear();
        // Forgetting the direction makes one that is still held when navigation comes back count
        // as new, so it moves at once.
        held_.reset();
        return;
    }
    if (mouseMoved)
        clear();

    // A selected button that can no longer be reached hands over to one that can.
    if (Button* current = selected()) {
        const std::vector<Button*> candidates = reachableButtons();
        bool reachable = false;
        for (const Button* b : candidates)
            reachable = reachable || b == current;
        // When no button is reachable, topmost() gives nullptr and this empties the selection.
        if (!reachable)
            select(topmost(candidates));
    }

    const std::optional<Direction> direction = heldDirection();
    const double now = runtime.time().unscaledTime();
    // Any change moves at once, even from one direction straight to another. Held from time 10.0,
    // a direction moves at 10.0, 10.4 and 10.52, give or take a frame.
    if (direction != held_) {
        held_ = direction;
        if (direction) {
            move(*direction);
            nextRepeat_ = now + kRepeatDelay;
        }
    } else if (direction && now + 1e-9 >= nextRepeat_) {
        move(*direction);
        nextRepeat_ = now + kRepeatInterval;
    }

    // Comes after the moves, so a direction and submit in the same frame click the newly selected
    // button.
    if (input.getKeyDown(KeyCode::Return) || input.getKeyDown(KeyCode::Space))
        submit();
}

}  // namespace engine
