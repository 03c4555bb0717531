#include "app/contentgen/GameplayUi.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/contentgen/PlayerRig.h"
#include "app/contentgen/SceneJson.h"

namespace app::contentgen {

namespace {

using engine::Json;

Json rect(std::initializer_list<double> anchor, std::initializer_list<double> position,
          std::initializer_list<double> size) {
    Json r = component("RectTransform");
    r["anchorMin"] = vec(anchor);
    r["anchorMax"] = vec(anchor);
    r["anchoredPosition"] = vec(position);
    r["sizeDelta"] = vec(size);
    return r;
}

Json button(const std::string& id, const std::string& name, const std::string& label,
            std::initializer_list<double> anchor, std::initializer_list<double> position,
            std::initializer_list<double> size, Json onClick, bool active = true) {
    Json b = Json::object();
    b["template"] = "templates/GameButton.json";
    b["id"] = id;
    b["name"] = name;
    if (!active)
        b["active"] = false;
    Json buttonFields = Json::object();
    if (!onClick.is_null())
        buttonFields["onClick"] = std::move(onClick);
    b["overrides"] =
        Json{{"button", Json{{"components", Json{{"rect", Json{{"anchorMin", vec(anchor)},
                                                               {"anchorMax", vec(anchor)},
                                                               {"anchoredPosition", vec(position)},
                                                               {"sizeDelta", vec(size)}}},
                                                 {"click", buttonFields}}}}},
             {"label", Json{{"components", Json{{"text", Json{{"text", label}}}}}}}};
    return b;
}

Json call(const std::string& target, const std::string& operation) {
    return Json::array({Json{{"target", target}, {"call", operation}}});
}

Json uiObject(const std::string& id, const std::string& name, Json rectComponent,
              std::vector<Json> more = {}, bool active = true) {
    Json o = object(id, name);
    o["layer"] = "UI";
    if (!active)
        o["active"] = false;
    Json comps = Json::array({std::move(rectComponent)});
    for (Json& c : more)
        comps.push_back(std::move(c));
    o["components"] = comps;
    return o;
}

// Light text: everything of the gameplay UI sits on dark plates.
Json text(const std::string& id, const std::string& value, int size) {
    Json t = component("Text", id);
    t["text"] = value;
    t["fontSize"] = size;
    t["alignment"] = "MiddleCenter";
    t["color"] = vec({1, 1, 1, 1});
    return t;
}

// The panels' titles and their lines about the attempt: bold, as the game's title is.
Json titleText(const std::string& id, const std::string& value, int size,
               std::initializer_list<double> color = {1, 1, 1, 1}) {
    Json t = text(id, value, size);
    t["bold"] = true;
    t["color"] = vec(color);
    return t;
}

// A rounded plate behind a group of the UI. The sprite has half the plate's size in
// texels, so its corners stay round when it is stretched over the plate.
Json plate(std::initializer_list<double> color, int width, int height, int radius) {
    return Json{{"class", "Image"},
                {"color", vec(color)},
                {"sprite", Json{{"generator", "rounded"},
                                {"width", width / 2},
                                {"height", height / 2},
                                {"radius", radius / 2}}}};
}

// Both canvases scale with the window's shorter side, so text and buttons keep their size
// in portrait and small windows; `minimumWidth` units always fit across.
Json shorterSideScaler(double minimumWidth) {
    Json scaler = component("CanvasScaler");
    scaler["scaleMode"] = "ScaleWithShorterSide";
    scaler["referenceResolution"] = vec({1280, 720});
    scaler["minimumCanvasSize"] = vec({minimumWidth, 0});
    return scaler;
}

Json filledImage(const std::string& id, std::initializer_list<double> color) {
    Json i = component("Image", id);
    i["color"] = vec(color);
    i["type"] = "Filled";
    i["fillMethod"] = "Horizontal";
    i["fillAmount"] = 0;
    return i;
}

// The stamina bar: a slim bar low in the middle of the overlay, clear of the displays and
// buttons in the corners, shown only while the player's stamina is below full.
Json staminaBar() {
    Json holder = uiObject("staminaHud", "Stamina", rect({0.5, 0}, {0, 120}, {240, 22}));
    Json bar = component("StaminaBar", "staminaBar");
    bar["Stamina"] = "stamina";
    bar["Fill"] = "staminaFill";
    bar["Bar"] = "staminaBarPlate";
    holder["components"].push_back(bar);
    Json plateObject =
        uiObject("staminaBarPlate", "Stamina Bar", rect({0.5, 0.5}, {0, 0}, {240, 22}),
                 {plate({0.04, 0.09, 0.16, 0.72}, 240, 22, 10)}, false);
    plateObject["children"] = Json::array({
        uiObject("staminaTrack", "Stamina Track", rect({0.5, 0.5}, {0, 0}, {224, 10}),
                 {Json{{"class", "Image"}, {"color", vec({0, 0, 0, 0.55})}}}),
        uiObject("staminaFillObj", "Stamina Fill", rect({0.5, 0.5}, {0, 0}, {224, 10}),
                 {filledImage("staminaFill", {1, 0.78, 0.25, 1})}),
    });
    holder["children"] = Json::array({plateObject});
    return holder;
}

// A rect stretched over its parent, `inset` canvas units in on every side.
Json stretched(double inset) {
    Json r = component("RectTransform");
    r["anchorMin"] = vec({0, 0});
    r["anchorMax"] = vec({1, 1});
    r["anchoredPosition"] = vec({0, 0});
    r["sizeDelta"] = vec({-2 * inset, -2 * inset});
    return r;
}

// A round ring (or, with `border` 0, a disc) that does not take the pointer.
Json ring(const std::string& id, std::initializer_list<double> color, int border) {
    Json sprite = Json{{"generator", "rounded"}, {"width", 64}, {"height", 64}, {"radius", 32}};
    if (border > 0) {
        sprite["color"] = vec({1, 1, 1, 0});
        sprite["borderColor"] = vec({1, 1, 1, 1});
        sprite["borderWidth"] = border;
    }
    Json i = component("Image", id);
    i["color"] = vec(color);
    i["sprite"] = sprite;
    i["raycastTarget"] = false;
    return i;
}

// The aim mark: a white ring with a dark edge where the aim passes; over dirt still to wash
// it turns yellow, grows and shows a dot in its middle. Nothing of it takes the pointer.
Json aimMark() {
    Json mark = uiObject("aimMark", "Aim Mark", rect({0.5, 0.5}, {0, 0}, {26, 26}));
    Json marker = component("AimMark", "aimMarker");
    marker["playerCamera"] = kPlayerCameraId;
    marker["visual"] = "aimMarkVisual";
    marker["ring"] = "aimMarkRingImage";
    marker["dot"] = "aimMarkDot";
    marker["idleColor"] = vec({1, 1, 1, 0.85});
    marker["dirtColor"] = vec({1, 0.82, 0.1, 1});
    marker["idleSize"] = 26;
    marker["dirtSize"] = 40;
    marker["reach"] = kAimInteractionLength;
    mark["components"].push_back(marker);
    Json visual = uiObject("aimMarkVisual", "Aim Mark Visual", stretched(0),
                           {ring("aimMarkEdge", {0, 0, 0, 0.55}, 16)});
    visual["children"] = Json::array({
        uiObject("aimMarkRing", "Aim Mark Ring", stretched(2),
                 {ring("aimMarkRingImage", {1, 1, 1, 0.85}, 8)}),
        uiObject("aimMarkDot", "Aim Mark Dot", rect({0.5, 0.5}, {0, 0}, {8, 8}),
                 {ring("aimMarkDotImage", {1, 0.82, 0.1, 1}, 0)}, false),
    });
    mark["children"] = Json::array({visual});
    return mark;
}

// The markers of the last patches of dirt: up to eight, each a ring with a dot where a patch of
// dirt is left on an object close to its target, or a chevron at the screen's edge pointing to a
// patch out of view. They only show; nothing of them takes the pointer.
Json dirtPatchMarkers() {
    constexpr int kMarkers = 8;
    Json holder = uiObject("dirtPatchMarkers", "Dirt Patch Markers", stretched(0));
    Json finder = component("DirtPatchMarkers", "dirtPatchFinder");
    finder["playerCamera"] = kPlayerCameraId;
    finder["edgeMargin"] = 0.05;
    finder["recountInterval"] = 0.25;
    Json markers = Json::array();
    Json dots = Json::array();
    Json arrows = Json::array();
    Json children = Json::array();
    const std::initializer_list<double> kPatchColor = {1, 0.45, 0.15, 1};
    for (int i = 0; i < kMarkers; ++i) {
        const std::string id = "dirtPatchMarker" + std::to_string(i);
        Json markerRect = rect({0.5, 0.5}, {0, 0}, {34, 34});
        markerRect["id"] = id + "Rect";
        Json marker = uiObject(id, "Dirt Patch Marker", markerRect, {}, false);
        Json dot = uiObject(id + "Dot", "Dirt Patch Dot", stretched(0),
                            {ring(id + "DotEdge", {0, 0, 0, 0.55}, 12)});
        dot["children"] = Json::array({
            uiObject(id + "DotRing", "Dirt Patch Ring", stretched(2),
                     {ring(id + "RingImage", kPatchColor, 6)}),
            uiObject(id + "DotCentre", "Dirt Patch Centre", rect({0.5, 0.5}, {0, 0}, {8, 8}),
                     {ring(id + "CentreImage", kPatchColor, 0)}),
        });
        // A chevron pointing along +x: two bars meeting at its tip.
        Json arrow = uiObject(id + "Arrow", "Dirt Patch Arrow", stretched(0), {}, false);
        Json upper = uiObject(
            id + "ArrowUpper", "Dirt Patch Arrow Upper", rect({0.5, 0.5}, {-2, 6}, {22, 6}),
            {Json{{"class", "Image"}, {"color", vec(kPatchColor)}, {"raycastTarget", false}}});
        upper["rotation"] = vec({0, 0, -40});
        Json lower = uiObject(
            id + "ArrowLower", "Dirt Patch Arrow Lower", rect({0.5, 0.5}, {-2, -6}, {22, 6}),
            {Json{{"class", "Image"}, {"color", vec(kPatchColor)}, {"raycastTarget", false}}});
        lower["rotation"] = vec({0, 0, 40});
        arrow["children"] = Json::array({upper, lower});
        marker["children"] = Json::array({dot, arrow});
        markers.push_back(id + "Rect");
        dots.push_back(id + "Dot");
        arrows.push_back(id + "Arrow");
        children.push_back(marker);
    }
    finder["markers"] = markers;
    finder["dots"] = dots;
    finder["arrows"] = arrows;
    holder["components"].push_back(finder);
    holder["children"] = children;
    return holder;
}

// The level's number and its objective list, on a plate under the pause button in the
// top-right corner; the list's component sizes the plate to the level's rows.
Json objectiveList() {
    constexpr double kHeader = 40;
    constexpr double kRow = 20;
    constexpr double kFooter = 10;
    Json plateRect = rect({1, 1}, {-25, -100}, {250, kHeader + kRow + kFooter});
    plateRect["pivot"] = vec({1, 1});
    // It only shows: nothing of it takes the pointer, so a finger there still looks around.
    Json listPlate = plate({0.04, 0.09, 0.16, 0.72}, 250, 180, 16);
    listPlate["raycastTarget"] = false;
    Json list = uiObject("objectiveList", "Objective List", plateRect, {listPlate});
    Json checklist = component("ObjectiveChecklist", "objectiveChecklist");
    checklist["levelText"] = "levelCaptionText";
    checklist["listText"] = "objectiveRowsText";
    checklist["plate"] = "objectiveListRect";
    checklist["headerHeight"] = kHeader;
    checklist["rowHeight"] = kRow;
    checklist["footerHeight"] = kFooter;
    list["components"][0]["id"] = "objectiveListRect";
    list["components"].push_back(checklist);

    Json captionRect = component("RectTransform");
    captionRect["anchorMin"] = vec({0, 1});
    captionRect["anchorMax"] = vec({1, 1});
    captionRect["pivot"] = vec({0.5, 1});
    captionRect["anchoredPosition"] = vec({0, -6});
    captionRect["sizeDelta"] = vec({-24, kHeader - 8});
    Json caption = text("levelCaptionText", "Level 1", 24);
    caption["alignment"] = "MiddleLeft";
    caption["bold"] = true;
    caption["raycastTarget"] = false;
    Json rowsRect = component("RectTransform");
    rowsRect["anchorMin"] = vec({0, 0});
    rowsRect["anchorMax"] = vec({1, 1});
    rowsRect["anchoredPosition"] = vec({0, (kFooter - kHeader) / 2});
    rowsRect["sizeDelta"] = vec({-24, -(kHeader + kFooter)});
    Json rows = text("objectiveRowsText", "", 16);
    rows["alignment"] = "UpperLeft";
    rows["raycastTarget"] = false;
    list["children"] = Json::array({
        uiObject("levelCaption", "Level Caption", captionRect, {caption}),
        uiObject("objectiveRows", "Objective Rows", rowsRect, {rows}),
    });
    return list;
}

}  // namespace

Json gameplayUi() {
    Json ui = object("ui", "Gameplay UI");
    Json manager = component("UIManager", "uiManager");
    manager["FastCanvas"] = "fastCanvasComponent";
    manager["PausePanel"] = "pausePanel";
    manager["LevelCompletePanel"] = "levelCompletePanel";
    manager["PauseBtn"] = "pauseBtn";
    manager["RotateNozzleBtn"] = "rotateNozzleBtn";
    manager["NextLevelBtn"] = "nextBtn/click";
    manager["paint3D_Output"] = "progress";
    manager["StatsDisplay"] = "levelStats";
    Json stats = component("LevelStatsDisplay", "levelStats");
    stats["completeTimeText"] = "completeTimeText";
    stats["completeObjectsText"] = "completeObjectsText";
    stats["completeBestText"] = "completeBestText";
    stats["pauseLevelText"] = "pauseLevelText";
    stats["pauseTimeText"] = "pauseTimeText";
    // Escape (a controller's Start) presses the pause button in play and Resume when paused.
    Json pauseKey = component("PauseKey", "pauseKey");
    pauseKey["pauseButton"] = "pauseBtn/click";
    pauseKey["resumeButton"] = "resumeBtn/click";
    ui["components"] = Json::array({manager, stats, pauseKey});

    // The in-play overlay.
    Json fast = object("fastCanvas", "Fast Canvas");
    fast["layer"] = "UI";
    Json canvas = component("Canvas", "fastCanvasComponent");
    canvas["sortingOrder"] = 0;
    fast["components"] = Json::array({component("RectTransform"), canvas, shorterSideScaler(720)});

    // The progress display: a plate in the top-left corner, clear of the screen's edges.
    Json progressRect = rect({0, 1}, {20, -20}, {320, 96});
    progressRect["pivot"] = vec({0, 1});
    Json progress = uiObject("progressDisplay", "Progress Display", progressRect,
                             {plate({0.04, 0.09, 0.16, 0.72}, 320, 96, 20)});
    Json output = component("Paint3D_AlphaChannelOutput", "progress");
    output["total_PercentImg"] = "totalBar";
    output["total_PercentTxt"] = "totalText";
    output["UI_RefreshRate"] = 0.5;
    output["ObjectsStatsPanel"] = "objectPanel";
    output["objectName"] = "objectNameText";
    output["m_Inverse"] = false;
    output["m_UseImage"] = true;
    output["m_UseText"] = true;
    output["fillingImg"] = "objectBar";
    output["percentageText"] = "objectPercent";
    // The bar shows the share of the object's dirt washed off, with a tick where it counts as
    // clean and the tick's number under it.
    output["m_ShowTarget"] = true;
    output["targetTick"] = "objectTargetTickRect";
    output["targetTickImage"] = "objectTargetTick";
    output["targetText"] = "objectTargetText";
    output["tickColor"] = vec({1, 0.85, 0.2, 1});
    output["tickFlashColor"] = vec({1, 1, 1, 1});
    progress["components"].push_back(output);
    // The object panel comes first: the UI controller places the display's first child
    // (15 units in from the display's left). It hangs just below the display.
    Json panelRect = rect({0, 0}, {15, 0}, {290, 106});
    panelRect["pivot"] = vec({0, 1.08});
    Json panel = uiObject("objectPanel", "Object Panel", panelRect,
                          {plate({0.04, 0.09, 0.16, 0.72}, 290, 106, 20)}, false);
    Json tickRect = rect({0.9, 0.5}, {0, 0}, {4, 24});
    tickRect["id"] = "objectTargetTickRect";
    Json tickLabelRect = rect({0.9, 0}, {0, -2}, {130, 18});
    tickLabelRect["pivot"] = vec({0.9, 1});
    Json bar = uiObject("objectBarObj", "Object Bar", rect({0.5, 0.5}, {0, 6}, {260, 14}),
                        {filledImage("objectBar", {0.35, 0.8, 1, 1})});
    // Placed along the bar by the display, at the object's target share.
    bar["children"] = Json::array({
        uiObject("objectTargetTickObj", "Object Target Tick", tickRect,
                 {Json{{"class", "Image"},
                       {"id", "objectTargetTick"},
                       {"color", vec({1, 0.85, 0.2, 1})}}}),
        uiObject("objectTargetTextObj", "Object Target Text", tickLabelRect,
                 {text("objectTargetText", "clean at 90 %", 14)}),
    });
    panel["children"] = Json::array({
        uiObject("objectNameObj", "Object Name", rect({0.5, 1}, {0, -18}, {270, 30}),
                 {text("objectNameText", "", 22)}),
        uiObject("objectBarTrack", "Object Bar Track", rect({0.5, 0.5}, {0, 6}, {260, 14}),
                 {Json{{"class", "Image"}, {"color", vec({0, 0, 0, 0.55})}}}),
        bar,
        uiObject("objectPercentObj", "Object Percent", rect({0.5, 0}, {0, 16}, {270, 30}),
                 {text("objectPercent", "0% washed", 18)}),
    });
    progress["children"] = Json::array({
        panel,
        uiObject("totalTextObj", "Total Text", rect({0.5, 1}, {0, -34}, {300, 56}),
                 {text("totalText", "0%\n已清洗", 24)}),
        uiObject("totalBarTrack", "Total Bar Track", rect({0.5, 0}, {0, 16}, {290, 16}),
                 {Json{{"class", "Image"}, {"color", vec({0, 0, 0, 0.55})}}}),
        uiObject("totalBarObj", "Total Bar", rect({0.5, 0}, {0, 16}, {290, 16}),
                 {filledImage("totalBar", {0.3, 0.92, 0.45, 1})}),
    });

    Json nozzleUi =
        uiObject("nozzleButtons", "Nozzle Buttons", rect({1, 0}, {-200, 80}, {360, 90}));
    Json change = component("ChangeSprayNozzleUI", "nozzleUi");
    Json entries = Json::array();
    Json nozzleChildren = Json::array();
    const std::pair<const char*, const char*> kNozzles[] = {
        {"jet", "Jet"}, {"fan", "Fan"}, {"cone", "Cone"}};
    double x = -120;
    for (const auto& [key, label] : kNozzles) {
        const std::string id = std::string(key) + "Btn";
        nozzleChildren.push_back(button(id, std::string(label) + " Nozzle Button", label,
                                        {0.5, 0.5}, {x, 0}, {100, 60}, nullptr));
        const std::string marker = std::string(key) + "Selected";
        nozzleChildren.push_back(
            uiObject(marker, std::string(label) + " Selected", rect({0.5, 0.5}, {x, -38}, {100, 8}),
                     {Json{{"class", "Image"}, {"color", vec({1, 0.85, 0.2, 1})}}},
                     std::string(key) == "jet"));
        entries.push_back(Json{{"nozzleBtn", id + "/click"}, {"selectedBtn", marker}});
        x += 120;
    }
    change["nozzleBtns"] = entries;
    nozzleUi["components"].push_back(change);
    nozzleUi["children"] = nozzleChildren;

    // The controller puts the pause button 25 units in from the top-right corner; pivoted on
    // its own top-right corner it stays whole on screen. 72 units stay a thumb's size (48
    // pixels) down to a 480-pixel shorter side.
    Json pauseButton = button("pauseBtn", "Pause Button", "II", {1, 1}, {-25, -25}, {72, 72},
                              call("uiManager", "OpenPausePanel"));
    pauseButton["overrides"]["button"]["components"]["rect"]["pivot"] = vec({1, 1});
    fast["children"] = Json::array({
        // First, so every other part of the overlay draws over it.
        aimMark(),
        dirtPatchMarkers(),
        pauseButton,
        // Shown only while a nozzle that can turn is in hand; turns the fan.
        button("rotateNozzleBtn", "Rotate Nozzle Button", "Turn", {1, 0}, {-80, 200}, {120, 60},
               call("fanRotation", "RotateNozzle"), false),
        progress,
        objectiveList(),
        nozzleUi,
        staminaBar(),
    });

    // Panels live on their own canvas: the overlay is switched off while one is open.
    Json panels = object("panelCanvas", "Panel Canvas");
    panels["layer"] = "UI";
    Json panelCanvas = component("Canvas", "panelCanvasComponent");
    panelCanvas["sortingOrder"] = 10;
    panels["components"] =
        Json::array({component("RectTransform"), panelCanvas, shorterSideScaler(540)});
    Json pause = uiObject("pausePanel", "Pause Panel", rect({0.5, 0.5}, {0, 0}, {500, 560}),
                          {plate({0.03, 0.07, 0.13, 0.88}, 500, 560, 28)}, false);
    // The rewarded video of the pause screen: it washes the dirtiest objective object.
    Json reward = uiObject("pauseReward", "Pause Reward", rect({0.5, 0.5}, {0, -200}, {460, 60}));
    Json requester = component("RewardVideoAdCaller_RZ", "pauseRewardCaller");
    requester["showPopup"] = false;
    requester["RewardInteger"] = 1;
    requester["OnWatchVideoSuccess"] = call("pauseRewardPrize", "Grant");
    reward["components"].push_back(requester);
    reward["components"].push_back(component("FinishDirtiestObject", "pauseRewardPrize"));
    Json rewardButton =
        button("pauseRewardBtn", "Watch Video Button", "\u25b6 Video: wash the dirtiest object",
               {0.5, 0.5}, {0, 0}, {460, 60}, call("pauseRewardCaller", "CallRewardedVideo"));
    rewardButton["overrides"]["label"]["components"]["text"]["fontSize"] = 22;
    // Warm, as the menus' video offers are, so it reads as the one that plays a video.
    rewardButton["overrides"]["button"]["components"]["image"] =
        Json{{"color", vec({0.78, 0.36, 0.05, 0.96})}};
    reward["children"] = Json::array({rewardButton});
    pause["children"] = Json::array({
        uiObject("pauseTitle", "Pause Title", rect({0.5, 1}, {0, -50}, {400, 60}),
                 {titleText("pauseTitleText", "Paused", 40)}),
        // Filled when the panel opens: the level and the time played so far.
        uiObject("pauseLevel", "Pause Level", rect({0.5, 1}, {0, -105}, {460, 40}),
                 {titleText("pauseLevelText", "", 28, {0.98, 0.78, 0.2, 1})}),
        uiObject("pauseTime", "Pause Time", rect({0.5, 1}, {0, -142}, {460, 36}),
                 {titleText("pauseTimeText", "", 24)}),
        button("resumeBtn", "Resume Button", "Resume", {0.5, 0.5}, {0, 60}, {220, 60},
               call("uiManager", "ResumeBtn")),
        button("pauseRestartBtn", "Restart Button", "Restart", {0.5, 0.5}, {0, -20}, {220, 60},
               call("uiManager", "RestartBtn")),
        button("pauseMenuBtn", "Main Menu Button", "Main Menu", {0.5, 0.5}, {0, -100}, {220, 60},
               call("uiManager", "MainMenuBtn")),
        reward,
    });
    // Saves a screenshot of the clean yard and opens the share panel; below the other
    // buttons, clear of the title.
    Json share = uiObject("shareHolder", "Share", rect({0.5, 0}, {0, 44}, {160, 52}),
                          {component("ShareScreenScript_RZ", "shareScreen")});
    share["children"] = Json::array({button("shareBtn", "Share Button", "Share", {0.5, 0.5}, {0, 0},
                                            {160, 52}, call("shareScreen", "ShareScreenShot"))});
    Json complete =
        uiObject("levelCompletePanel", "Level Complete Panel", rect({0.5, 0.5}, {0, 0}, {500, 560}),
                 {plate({0.02, 0.2, 0.12, 0.9}, 500, 560, 28)}, false);
    complete["children"] = Json::array({
        uiObject("completeTitle", "Complete Title", rect({0.5, 1}, {0, -50}, {400, 60}),
                 {titleText("completeTitleText", "Level Complete!", 40)}),
        share,
        // Filled when the panel opens: the finish time, the objects washed, the best time.
        uiObject("completeTime", "Complete Time", rect({0.5, 1}, {0, -108}, {460, 44}),
                 {titleText("completeTimeText", "", 30)}),
        uiObject("completeObjects", "Complete Objects", rect({0.5, 1}, {0, -162}, {460, 60}),
                 {titleText("completeObjectsText", "", 20)}),
        uiObject("completeBest", "Complete Best", rect({0.5, 1}, {0, -214}, {460, 40}),
                 {titleText("completeBestText", "", 26, {0.98, 0.78, 0.2, 1})}),
        button("nextBtn", "Next Level Button", "Next", {0.5, 0.5}, {0, 0}, {220, 60},
               call("uiManager", "NextBtn")),
        button("completeRestartBtn", "Restart Button", "Restart", {0.5, 0.5}, {0, -80}, {220, 60},
               call("uiManager", "RestartBtn")),
        button("completeMenuBtn", "Main Menu Button", "Main Menu", {0.5, 0.5}, {0, -160}, {220, 60},
               call("uiManager", "MainMenuBtn")),
    });
    // Shown by the level intros while they play.
    Json skip = button("skipIntroBtn", "Skip Intro Button", "Skip", {0.5, 0}, {0, 50}, {140, 60},
                       call("handler", "SkipTimeLine"), false);
    panels["children"] = Json::array({pause, complete, skip});

    ui["children"] = Json::array({fast, panels});
    return ui;
}

}  // namespace app::contentgen
