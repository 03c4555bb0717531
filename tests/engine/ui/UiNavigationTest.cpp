#include "engine/ui/UiNavigation.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/SceneEntry.h"
#include "engine/ui/UiEvents.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

using Direction = UiNavigation::Direction;

const char* directionName(Direction d) {
    switch (d) {
        case Direction::Left:
            return "Left";
        case Direction::Right:
            return "Right";
        case Direction::Up:
            return "Up";
        case Direction::Down:
            return "Down";
    }
    return "Elsewhere";
}

// Counts the clicks of a button.
int* counted(Button* button) {
    auto counter = std::make_shared<int>(0);
    button->onClick.addListener([counter] { ++*counter; });
    return counter.get();  // kept alive by the listener
}

class Navigation : public UiFixture {
  protected:
    UiNavigation& nav() { return UiNavigation::of(rt.rt()); }

    // A 3 x 3 grid of 100 x 60 buttons, 150 apart: 0 1 2 on the top row, 6 7 8 at the bottom.
    std::array<Button*, 9> makeGrid() {
        SceneObject& canvas = makeCanvas("Canvas");
        canvas_ = &canvas;
        std::array<Button*, 9> grid{};
        for (int i = 0; i < 9; ++i) {
            const float x = 100.0f + 150.0f * static_cast<float>(i % 3);
            const float y = 400.0f - 150.0f * static_cast<float>(i / 3);
            grid[static_cast<std::size_t>(i)] =
                makeButton("B" + std::to_string(i), canvas, {x, y}, {100, 60});
        }
        return grid;
    }

    // A key down for one frame, and up again for the next.
    void tapKey(KeyCode key) {
        rt.input().tap(key);
        rt.frames(2);
    }

    SceneObject* canvas_ = nullptr;  // the grid's
};

// --- Choosing the next button --------------------------------------------------------------

struct StepCase {
    int from;
    Direction direction;
    int expected;  // the same index: nothing lies that way
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "from button " << c.from << " " << directionName(c.direction) << " to " << c.expected;
}

class GridStep : public Navigation, public ::testing::WithParamInterface<StepCase> {};

TEST_P(GridStep, MovesToTheNearestButtonThatWay) {
    const auto grid = makeGrid();
    const StepCase c = GetParam();
    nav().select(grid[static_cast<std::size_t>(c.from)]);
    EXPECT_EQ(nav().move(c.direction), grid[static_cast<std::size_t>(c.expected)]);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GridStep,
    ::testing::Values(StepCase{4, Direction::Right, 5}, StepCase{4, Direction::Left, 3},
                      StepCase{4, Direction::Up, 1}, StepCase{4, Direction::Down, 7},
                      StepCase{0, Direction::Right, 1}, StepCase{0, Direction::Down, 3},
                      StepCase{8, Direction::Up, 5}, StepCase{6, Direction::Right, 7},
                      // Edges: nothing further that way, the selection stays.
                      StepCase{2, Direction::Right, 2}, StepCase{0, Direction::Up, 0},
                      StepCase{6, Direction::Left, 6}, StepCase{8, Direction::Down, 8}),
    [](const auto& info) {
        return caseNameOf("From", info.param.from, directionName(info.param.direction));
    });

TEST_F(Navigation, AStraightButtonFurtherAwayBeatsANearerOneOffToTheSide) {
    SceneObject& canvas = makeCanvas("Canvas");
    Button* from = makeButton("From", canvas, {100, 300}, {80, 40});
    Button* aside = makeButton("Aside", canvas, {200, 390}, {80, 40});        // 100 right, 90 up
    Button* straight = makeButton("Straight", canvas, {350, 300}, {80, 40});  // 250 right
    nav().select(from);
    EXPECT_EQ(nav().move(Direction::Right), straight);
    // Only the one off to the side lies above.
    nav().select(from);
    EXPECT_EQ(nav().move(Direction::Up), aside);
}

TEST_F(Navigation, ButtonsThatCannotBeReachedAreSkipped) {
    auto grid = makeGrid();
    grid[4]->interactable = false;
    grid[1]->object().setActive(false);
    grid[5]->setEnabled(false);
    // A panel with a background over the bottom-left button takes its touches.
    SceneObject& panel = makeElement("Panel", *canvas_, {0, 0}, {90, 90}, {120, 80}, {0, 0});
    panel.addComponent<Image>();

    const std::vector<Button*> reachable = nav().reachableButtons();
    EXPECT_EQ(reachable, (std::vector<Button*>{grid[0], grid[2], grid[3], grid[7], grid[8]}));

    nav().select(grid[3]);
    // 4 and 5 cannot be reached: the nearest that way is down and to the right.
    EXPECT_EQ(nav().move(Direction::Right), grid[7]);
    EXPECT_EQ(nav().move(Direction::Left), grid[3]);  // 6 is under the panel
    EXPECT_EQ(nav().move(Direction::Up), grid[0]);
    EXPECT_EQ(nav().move(Direction::Right), grid[2]);  // past the hidden 1
    EXPECT_EQ(nav().move(Direction::Down), grid[8]);   // past the switched-off 5
}

// --- Keys, submit and the highlight ---------------------------------------------------------

TEST_F(Navigation, NothingIsSelectedUntilAKeyIsUsedThenTheTopLeftButtonIs) {
    const auto grid = makeGrid();
    int* clicks = counted(grid[0]);
    rt.frames(3);
    nav();  // made, but nothing pressed yet
    rt.frames(3);
    EXPECT_EQ(nav().selected(), nullptr);

    // The first submit only selects.
    tapKey(KeyCode::Return);
    EXPECT_EQ(nav().selected(), grid[0]);
    EXPECT_TRUE(grid[0]->isHighlighted());
    EXPECT_EQ(*clicks, 0);
}

TEST_F(Navigation, ReturnAndSpaceClickTheSelectedButtonOnceAsAPressWould) {
    const auto grid = makeGrid();
    int* clicks = counted(grid[4]);
    int* others = counted(grid[0]);
    nav().select(grid[4]);
    tapKey(KeyCode::Return);
    EXPECT_EQ(*clicks, 1);
    rt.frames(2);  // a key that stays up clicks no more
    EXPECT_EQ(*clicks, 1);
    tapKey(KeyCode::Space);
    EXPECT_EQ(*clicks, 2);
    // A key held down clicks once.
    rt.input().press(KeyCode::Return);
    rt.frames(5);
    rt.input().release(KeyCode::Return);
    rt.frames(1);
    EXPECT_EQ(*clicks, 3);

    // As with a press, a button that cannot click does not.
    grid[4]->interactable = false;
    EXPECT_FALSE(nav().submit());
    EXPECT_EQ(*clicks, 3);
    EXPECT_EQ(*others, 0);
}

TEST_F(Navigation, TheHighlightFollowsTheSelectionAndTintsTheButton) {
    const auto grid = makeGrid();
    ButtonColors colors;
    colors.normalColor = Color{0.2f, 0.4f, 0.8f, 1.0f};
    colors.highlightedColor = Color{0.5f, 0.7f, 1.0f, 1.0f};
    grid[0]->colors = colors;
    grid[1]->colors = colors;

    nav();
    rt.input().press(KeyCode::RightArrow);  // first use: selects the top-left button
    rt.frames(1);
    rt.input().release(KeyCode::RightArrow);
    rt.frames(1);
    EXPECT_EQ(nav().selected(), grid[0]);
    EXPECT_EQ(grid[0]->tint(), colors.highlightedColor);
    EXPECT_EQ(grid[1]->tint(), colors.normalColor);

    tapKey(KeyCode::RightArrow);
    EXPECT_EQ(nav().selected(), grid[1]);
    EXPECT_FALSE(grid[0]->isHighlighted());
    EXPECT_EQ(grid[0]->tint(), colors.normalColor);
    EXPECT_EQ(grid[1]->tint(), colors.highlightedColor);
}

TEST_F(Navigation, AHeldDirectionRepeatsAfterADelay) {
    SceneObject& canvas = makeCanvas("Canvas");
    std::vector<Button*> row;
    for (int i = 0; i < 8; ++i)
        row.push_back(makeButton("R" + std::to_string(i), canvas,
                                 {10.0f + 95.0f * static_cast<float>(i), 300.0f}, {80, 40}));
    nav().select(row[0]);
    const auto index = [&] {
        for (std::size_t i = 0; i < row.size(); ++i)
            if (row[i] == nav().selected())
                return static_cast<int>(i);
        return -1;
    };

    rt.input().setAxis("Horizontal", 1.0f);  // a stick pushed right
    rt.frames(1);
    EXPECT_EQ(index(), 1);  // at once
    rt.frames(22);          // 23 frames: still inside the 0.4 s delay
    EXPECT_EQ(index(), 1);
    rt.frames(2);  // 25 frames: past it
    EXPECT_EQ(index(), 2);
    rt.frames(8);  // one interval (0.12 s = 7.2 frames) later
    EXPECT_EQ(index(), 3);
    // Let go and push again: a move at once.
    rt.input().setAxis("Horizontal", 0.3f);  // inside the dead band: let go
    rt.frames(1);
    rt.input().setAxis("Horizontal", 1.0f);
    rt.frames(1);
    EXPECT_EQ(index(), 4);
    // The other way, through the arrow keys.
    rt.input().clearAxis("Horizontal");
    rt.input().press(KeyCode::LeftArrow);
    rt.frames(1);
    EXPECT_EQ(index(), 3);
}

TEST_F(Navigation, MovingTheMouseDropsTheSelection) {
    const auto grid = makeGrid();
    rt.input().setMousePosition({10, 10});
    rt.frames(1);
    nav().select(grid[4]);
    rt.frames(2);  // the mouse stays put: still selected
    EXPECT_EQ(nav().selected(), grid[4]);
    rt.input().setMousePosition({12, 10});
    rt.frames(1);
    EXPECT_EQ(nav().selected(), nullptr);
    EXPECT_FALSE(grid[4]->isHighlighted());
}

TEST_F(Navigation, ASelectionCoveredByAPanelHandsOverToThePanelsTopButton) {
    const auto grid = makeGrid();
    nav().select(grid[4]);
    rt.frames(1);
    SceneObject& modal = makeCanvas("Modal", 10);
    SceneObject& shade = makeElement("Shade", modal, {0, 0}, {0, 0}, {800, 600}, {0, 0});
    shade.addComponent<Image>();
    Button* close = makeButton("Close", shade, {350, 100}, {100, 50});
    Button* ok = makeButton("Ok", shade, {350, 200}, {100, 50});
    rt.frames(1);
    EXPECT_EQ(nav().selected(), ok);
    EXPECT_FALSE(grid[4]->isHighlighted());
    tapKey(KeyCode::DownArrow);
    EXPECT_EQ(nav().selected(), close);

    modal.setActive(false);
    rt.frames(1);
    EXPECT_EQ(nav().selected(), grid[0]);
}

// --- When navigation is on -------------------------------------------------------------------

TEST_F(Navigation, IsOffWhileThePlaySceneRunsAndOnWhenItIsPaused) {
    const auto grid = makeGrid();
    int* clicks = counted(grid[0]);
    ASSERT_FALSE(rt.scene().name().empty());
    nav().setPlayScene(rt.scene().name());
    nav().select(grid[0]);
    rt.frames(1);
    EXPECT_FALSE(nav().isActive());
    EXPECT_EQ(nav().selected(), nullptr);  // dropped as play runs
    tapKey(KeyCode::Return);
    tapKey(KeyCode::RightArrow);
    EXPECT_EQ(nav().selected(), nullptr);
    EXPECT_EQ(*clicks, 0);

    rt->time().setTimeScale(0.0);  // a pause screen
    rt.frames(1);
    EXPECT_TRUE(nav().isActive());
    tapKey(KeyCode::Return);
    EXPECT_EQ(nav().selected(), grid[0]);
    tapKey(KeyCode::Return);
    EXPECT_EQ(*clicks, 1);

    rt->time().setTimeScale(1.0);  // back to play
    rt.frames(1);
    EXPECT_EQ(nav().selected(), nullptr);
    EXPECT_FALSE(grid[0]->isHighlighted());

    // Another scene name: the play rule does not apply.
    nav().setPlayScene("Somewhere Else");
    EXPECT_TRUE(nav().isActive());
    nav().setEnabled(false);
    EXPECT_FALSE(nav().isActive());
}

// Two scenes built in code, each with a canvas and two buttons.
class NavigationAcrossScenes : public ::testing::Test {
  protected:
    static RuntimeConfig config() {
        RuntimeConfig c;
        const auto build = [](Scene& s) {
            SceneObject& canvas = s.createObject("Canvas");
            canvas.addComponent<Canvas>();
            for (int i = 0; i < 2; ++i) {
                SceneObject& o = s.createObject("Button " + std::to_string(i), &canvas.transform());
                auto* r = o.addComponent<RectTransform>();
                r->setAnchors({0, 0}, {0, 0});
                r->pivot = {0, 0};
                r->anchoredPosition = {100.0f + 200.0f * static_cast<float>(i), 300.0f};
                r->sizeDelta = {150, 60};
                o.addComponent<Image>();
                o.addComponent<Button>();
            }
        };
        c.buildList = {SceneEntry{"Menu", {}, build}, SceneEntry{"Other", {}, build}};
        return c;
    }

    TestRuntime rt{config()};
};

TEST_F(NavigationAcrossScenes, ANewSceneStartsWithNothingSelected) {
    rt->app().setScreenSize(800, 600);
    ASSERT_TRUE(rt->loadScene("Menu"));
    rt.frames(1);
    UiNavigation& nav = UiNavigation::of(rt.rt());
    rt.input().tap(KeyCode::RightArrow);
    rt.frames(1);
    ASSERT_NE(nav.selected(), nullptr);
    EXPECT_EQ(nav.selected()->object().name(), "Button 0");

    ASSERT_TRUE(rt->loadScene("Other"));
    rt.frames(2);
    ASSERT_EQ(rt.scene().name(), "Other");
    EXPECT_EQ(nav.selected(), nullptr);
    for (Button* b : rt->findObjectsOfType<Button>())
        EXPECT_FALSE(b->isHighlighted()) << b->object().name();

    rt.input().tap(KeyCode::RightArrow);
    rt.frames(1);
    ASSERT_NE(nav.selected(), nullptr);
    EXPECT_EQ(&nav.selected()->object().scene(), &rt.scene());
}

}  // namespace
}  // namespace engine::test
