#include "app/contentgen/GamePlaySceneGenerator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/contentgen/JsonLayout.h"

namespace app::contentgen {

namespace {

using engine::Json;

// Numbers as written: three decimals are plenty for metres and degrees.
double r3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
// Whole numbers are written without a fraction.
Json number(double v) {
    const double rounded = r3(v);
    if (rounded == std::round(rounded) && std::abs(rounded) < 1e9)
        return Json(static_cast<long long>(rounded));
    return Json(rounded);
}
Json vec(std::initializer_list<double> values) {
    Json out = Json::array();
    for (double v : values)
        out.push_back(number(v));
    return out;
}
Json vec3(const float v[3]) {
    return vec({v[0], v[1], v[2]});
}

Json object(const std::string& id, const std::string& name) {
    Json o = Json::object();
    o["id"] = id;
    o["name"] = name;
    return o;
}
Json component(const std::string& className, const std::string& id = {}) {
    Json c = Json::object();
    c["class"] = className;
    if (!id.empty())
        c["id"] = id;
    return c;
}
Json box(std::initializer_list<double> size) {
    return Json{{"primitive", "box"}, {"size", vec(size)}};
}
Json material(std::initializer_list<double> color) {
    return Json{{"shader", "Standard"}, {"color", vec(color)}};
}

// Scenery the player walks against: a box with a collider, on "Default".
Json solidBox(const std::string& id, const std::string& name, std::initializer_list<double> at,
              std::initializer_list<double> size, std::initializer_list<double> color) {
    Json o = object(id, name);
    o["position"] = vec(at);
    Json mesh = component("MeshFilter");
    mesh["mesh"] = box(size);
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({material(color)});
    Json collider = component("BoxCollider");
    collider["size"] = vec(size);
    o["components"] = Json::array({mesh, renderer, collider});
    return o;
}

// ---------------------------------------------------------------------------------------
// The yard. Ground at y = 0; the house front faces -Z at z = 6; the fence runs along x = -9.5;
// the driveway leads from the garage (x 3..7) towards the street at negative z.

// Walls face -Z: a plane (facing +Y) turned -90 degrees about X; size [width, height].
// Fence panels face +X: turned -90 about Z; size [height, length].
// Van sides face -X / +X: turned +90 / -90 about Z; back -Z (-90 about X), front +Z (+90).
const std::vector<WashableSpec> kYard = {
    {"doormat",
     "Doormat",
     {-2.4f, 0.01f, 5.2f},
     {0, 0, 0},
     {1.2f, 0.8f},
     {0.35f, 0.25f, 0.18f},
     101,
     ""},
    {"frontDoor",
     "Front Door",
     {-2.4f, 1.1f, 5.98f},
     {-90, 0, 0},
     {1.1f, 2.2f},
     {0.55f, 0.12f, 0.1f},
     102,
     ""},
    {"houseWall",
     "House Wall",
     {-5.5f, 1.5f, 5.98f},
     {-90, 0, 0},
     {4.6f, 3.0f},
     {0.9f, 0.86f, 0.78f},
     103,
     ""},
    {"garageDoor",
     "Garage Door",
     {5.0f, 1.2f, 5.98f},
     {-90, 0, 0},
     {3.2f, 2.4f},
     {0.85f, 0.85f, 0.88f},
     104,
     ""},
    {"mailbox",
     "Mailbox",
     {0.8f, 1.1f, -5.0f},
     {-90, 0, 0},
     {0.5f, 0.4f},
     {0.2f, 0.3f, 0.6f},
     105,
     ""},
    {"fence1",
     "Fence Panel 1",
     {-9.5f, 0.6f, -4.75f},
     {0, 0, -90},
     {1.2f, 2.5f},
     {0.6f, 0.45f, 0.3f},
     106,
     ""},
    {"fence2",
     "Fence Panel 2",
     {-9.5f, 0.6f, -2.25f},
     {0, 0, -90},
     {1.2f, 2.5f},
     {0.6f, 0.45f, 0.3f},
     107,
     ""},
    {"fence3",
     "Fence Panel 3",
     {-9.5f, 0.6f, 0.25f},
     {0, 0, -90},
     {1.2f, 2.5f},
     {0.6f, 0.45f, 0.3f},
     108,
     ""},
    {"fence4",
     "Fence Panel 4",
     {-9.5f, 0.6f, 2.75f},
     {0, 0, -90},
     {1.2f, 2.5f},
     {0.6f, 0.45f, 0.3f},
     109,
     ""},
    {"benchSeat",
     "Bench Seat",
     {-4.5f, 0.46f, -2.0f},
     {0, 0, 0},
     {1.6f, 0.5f},
     {0.55f, 0.38f, 0.22f},
     110,
     ""},
    {"benchBack",
     "Bench Back",
     {-4.5f, 0.78f, -1.76f},
     {-90, 0, 0},
     {1.6f, 0.5f},
     {0.55f, 0.38f, 0.22f},
     111,
     ""},
    {"tableTop",
     "Garden Table",
     {-4.5f, 0.76f, 2.5f},
     {0, 0, 0},
     {1.2f, 1.2f},
     {0.9f, 0.9f, 0.9f},
     112,
     ""},
    {"drive1",
     "Driveway Top",
     {5.0f, 0.01f, 4.0f},
     {0, 0, 0},
     {4.0f, 2.8f},
     {0.5f, 0.5f, 0.5f},
     113,
     ""},
    {"drive2",
     "Driveway Middle",
     {5.0f, 0.01f, 1.0f},
     {0, 0, 0},
     {4.0f, 2.8f},
     {0.5f, 0.5f, 0.5f},
     114,
     ""},
    {"drive3",
     "Driveway Bottom",
     {5.0f, 0.01f, -2.0f},
     {0, 0, 0},
     {4.0f, 2.8f},
     {0.5f, 0.5f, 0.5f},
     115,
     ""},
    {"vanLeft",
     "Van Left Side",
     {-1.01f, 1.25f, 0.0f},
     {0, 0, 90},
     {1.6f, 4.5f},
     {0.95f, 0.95f, 0.95f},
     116,
     "van"},
    {"vanRight",
     "Van Right Side",
     {1.01f, 1.25f, 0.0f},
     {0, 0, -90},
     {1.6f, 4.5f},
     {0.95f, 0.95f, 0.95f},
     117,
     "van"},
    {"vanBack",
     "Van Back",
     {0.0f, 1.25f, -2.31f},
     {-90, 0, 0},
     {1.9f, 1.6f},
     {0.95f, 0.95f, 0.95f},
     118,
     "van"},
    {"vanFront",
     "Van Front",
     {0.0f, 1.25f, 2.31f},
     {90, 0, 0},
     {1.9f, 1.6f},
     {0.95f, 0.95f, 0.95f},
     119,
     "van"},
};

const std::vector<std::string> kVanPanels = {"vanLeft", "vanRight", "vanBack", "vanFront"};

// Levels grow from one doormat to the whole yard.
const std::vector<LevelSpec> kLevels = {
    {{"doormat"}, {-2.4f, 0.0f, 1.8f}, 0, 25, true, false},
    {{"frontDoor", "mailbox"}, {-1.0f, 0.0f, -1.5f}, 0, 5, false, false},
    {{"benchSeat", "benchBack", "tableTop"}, {-2.0f, 0.0f, 0.0f}, -100, 15, false, false},
    {{"fence1", "fence2"}, {-6.0f, 0.0f, -3.5f}, -90, 5, false, false},
    {{"garageDoor", "fence3", "fence4"}, {-1.0f, 0.0f, 1.0f}, 45, 5, false, false},
    {{"vanBack", "vanLeft", "vanFront", "vanRight"}, {3.0f, 0.0f, -5.0f}, 20, 10, true, false},
    {{"drive1", "drive2", "houseWall"}, {2.0f, 0.0f, -4.0f}, 20, 20, false, true},
    {{"drive3", "garageDoor", "frontDoor", "doormat"}, {2.0f, 0.0f, -5.0f}, 30, 20, false, true},
    {{"mailbox", "fence1", "fence2", "fence3", "fence4", "benchSeat", "tableTop", "houseWall"},
     {-1.0f, 0.0f, -4.0f},
     -30,
     10,
     false,
     true},
    {{"doormat", "frontDoor", "houseWall", "garageDoor", "mailbox", "fence1", "fence2", "fence3",
      "fence4", "benchSeat", "benchBack", "tableTop", "drive1", "drive2", "drive3"},
     {0.0f, 0.0f, -5.5f},
     0,
     10,
     true,
     true},
};

std::string physicMaterialOf(const std::string& id) {
    if (id.rfind("drive", 0) == 0)
        return "Concrete";
    if (id.rfind("van", 0) == 0 || id == "garageDoor" || id == "mailbox")
        return "Metal";
    if (id == "houseWall")
        return "Plaster";
    return "Wood";
}

Json washable(const WashableSpec& w) {
    Json o = Json::object();
    o["template"] = "templates/Washable.json";
    o["id"] = w.id;
    o["name"] = w.name;
    o["position"] = vec3(w.position);
    o["rotation"] = vec3(w.rotation);
    if (!w.parent.empty())
        o["parent"] = w.parent;
    Json mask = Json{{"generator", "noise"},
                     {"seed", w.seed},
                     {"width", 64},
                     {"height", 64},
                     {"from", vec({0.32, 0.27, 0.2, 0.72})},
                     {"to", vec({0.16, 0.12, 0.08, 1})},
                     {"scale", 6},
                     {"octaves", 3}};
    Json mat = Json{{"shader", "Korvane/Legacy/Dirt/Solid"},
                    {"color", vec({w.color[0], w.color[1], w.color[2]})},
                    {"keywords", Json::array({"DIRT_TEX"})},
                    {"textures", Json{{"_DirtTex", mask}}}};
    Json components = Json::object();
    components["mesh"] =
        Json{{"mesh", Json{{"primitive", "plane"}, {"size", vec({w.size[0], w.size[1]})}}}};
    components["renderer"] = Json{{"materials", Json::array({mat})}};
    components["collider"] = Json{{"physicMaterial", physicMaterialOf(w.id)}};
    components["washable"] = Json{{"ObjectName", w.name}};
    o["overrides"] = Json{{"body", Json{{"components", components}}}};
    return o;
}

// ---------------------------------------------------------------------------------------
// The player and the washer.

Json curve(double from, double to) {
    return Json{{"easeInOut", vec({0, from, 1, to})}};
}

Json emitter(const std::string& id, const std::string& name, std::initializer_list<double> at,
             std::initializer_list<double> rotation, double speed, double angle, double radius,
             double rate, double brush, int seed) {
    Json o = Json::object();
    o["template"] = "templates/WaterEmitter.json";
    o["id"] = id;
    o["name"] = name;
    o["position"] = vec(at);
    o["rotation"] = vec(rotation);
    Json fx = Json{{"randomSeed", seed},
                   {"main", Json{{"startSpeed", speed}}},
                   {"emission", Json{{"rateOverTime", rate}}},
                   {"shape", Json{{"angle", angle}, {"radius", radius}}}};
    o["overrides"] = Json{
        {"emitter", Json{{"components", Json{{"fx", fx}, {"sphere", Json{{"radius", brush}}}}}}}};
    return o;
}

struct NozzleSpec {
    std::string key;  // ids start with it
    std::string name;
    bool canRotate;
    bool active;
    std::vector<Json> emitters;
    double hiss;  // spray sound pitch
};

Json nozzle(const NozzleSpec& n) {
    Json o = object(n.key, n.name);
    o["position"] = vec({0, 0, 0.26});
    if (!n.active)
        o["active"] = false;
    Json attach = component("WM_Attachment", n.key + "Attach");
    Json fx = Json::array();
    for (const Json& e : n.emitters)
        fx.push_back(
            Json{{"FX", e["id"].get<std::string>() + "/fx"}, {"StopBehavior", "StopEmitting"}});
    attach["waterFx"] = fx;
    Json rotation = component("WM_NozzleRotation", n.key + "Rotation");
    rotation["CanRotate"] = n.canRotate;
    rotation["m_Nozzle"] = n.key + "Model";
    rotation["m_ParticleBase"] = n.key + "Base";
    rotation["m_Duration"] = 0.4;
    rotation["m_rotBehave"] = curve(0, 1);
    rotation["m_ParticleFinalRot"] = vec({0, 0, 90});
    Json ray = component("WM_Raycast", n.key + "Raycast");
    ray["m_PlayerCam"] = "playerCam";
    ray["m_ParticleEndPoint"] = n.key + "End";
    ray["m_HideMachineLength"] = 1.15;
    ray["m_ParticleLengthByAngle"] = vec({4, 4.45});
    ray["m_PlayerCamTiltAngle"] = 80;
    Json events = component("WM_Events", n.key + "Events");
    Json sound = component("WM_Sound", n.key + "Sound");
    sound["m_SprayClip"] = Json{{"synth", "hiss"}, {"seconds", 1.5}, {"seed", 3}};
    sound["m_SprayVolume"] = 0.6;
    sound["m_SprayPitch"] = n.hiss;
    Json surfaces = Json::array();
    const std::pair<const char*, double> kSurfaces[] = {
        {"Concrete", 300}, {"Metal", 900}, {"Wood", 500}, {"Plaster", 400}};
    int seed = 20;
    for (const auto& [mat, cut] : kSurfaces) {
        surfaces.push_back(Json{{"MatType", mat},
                                {"Clip", Json{{"synth", "noise"},
                                              {"seconds", 1.2},
                                              {"seed", seed++},
                                              {"lowCut", cut},
                                              {"highCut", cut * 6}}},
                                {"Volume", 0.5},
                                {"Pitch", 1}});
    }
    sound["DynamicSounds"] = surfaces;
    o["components"] = Json::array({attach, rotation, ray, events, sound});

    Json model = object(n.key + "Model", "Nozzle Model");
    Json modelMesh = component("MeshFilter");
    modelMesh["mesh"] = box({0.05, 0.02, 0.08});
    Json modelRenderer = component("MeshRenderer");
    modelRenderer["materials"] = Json::array({material({0.9, 0.7, 0.1})});
    model["components"] = Json::array({modelMesh, modelRenderer});
    Json base = object(n.key + "Base", "Particle Base");
    base["children"] = n.emitters;
    Json end = object(n.key + "End", "Jet End");
    end["position"] = vec({0, 0, 4});
    o["children"] = Json::array({model, base, end});
    return o;
}

Json player(const LevelSpec& first) {
    Json p = object("player", "Player");
    p["layer"] = "Player";
    p["position"] = vec3(first.start);
    Json walker = component("FirstPersonController", "walker");
    walker["walkSpeed"] = 2.5;
    walker["runSpeed"] = 4.5;
    walker["lookSensitivity"] = 2;
    walker["pitchLimit"] = 80;
    walker["camera"] = "playerCamera";
    walker["collisionLayers"] = Json::array({"Default", "Environment", "Washable", "Vehicle"});
    Json stamina = component("PlayerStamina", "stamina");
    stamina["firstPerson"] = "walker";
    Json footAudio = component("AudioSource", "footAudio");
    footAudio["playOnAwake"] = false;
    footAudio["volume"] = 0.5;
    Json steps = component("Footsteps", "footsteps");
    steps["playerHeight"] = 1.8;
    steps["m_AudioSource"] = "footAudio";
    Json grass =
        Json{{"volume", 0.5},
             {"pitch", 1},
             {"physicMaterial", nullptr},
             {"m_FootstepSounds", Json::array({Json{{"synth", "footstep"}, {"seed", 1}},
                                               Json{{"synth", "footstep"}, {"seed", 2}}})}};
    Json concrete =
        Json{{"volume", 0.6},
             {"pitch", 1.1},
             {"physicMaterial", "Concrete"},
             {"m_FootstepSounds",
              Json::array({Json{{"synth", "footstep"}, {"seed", 3}, {"frequency", 90}},
                           Json{{"synth", "footstep"}, {"seed", 4}, {"frequency", 90}}})}};
    steps["dynamicFootsteps"] = Json::array({grass, concrete});
    p["components"] = Json::array({walker, stamina, footAudio, steps});

    Json cam = object("playerCamera", "Player Camera");
    cam["tag"] = "MainCamera";
    cam["position"] = vec({0, 1.6, 0});
    Json camera = component("Camera", "playerCam");
    camera["fieldOfView"] = 60;
    camera["nearClipPlane"] = 0.05;
    camera["farClipPlane"] = 150;
    Json aim = component("PlayerRaycasting", "aim");
    aim["m_PlayerCam"] = "playerCam";
    aim["m_IgnoreLayer"] = Json::array({"Ignore Raycast", "Water", "UI", "Player"});
    aim["m_InteractionLength"] = 50;
    Json far = component("PerformanceAdapter", "cameraProfile");
    far["m_PerfromanceType"] = "CameraFarView";
    cam["components"] = Json::array({camera, aim, far});

    // The washer: held low and to the right; its body moves between three pose markers.
    Json washer = object("washer", "Pressure Washer");
    washer["position"] = vec({0.2, -0.25, 0.3});
    Json spray = component("WM_Spray", "spray");
    spray["m_Attachments"] = Json::array({"jetAttach", "fanAttach", "coneAttach"});
    Json anim = component("WM_Animation", "washerAnimation");
    anim["m_Body"] = "washerBody";
    anim["defaultPos"] = "poseDefault";
    anim["shootPos"] = "poseShoot";
    anim["holdPos"] = "poseHold";
    anim["animState"] = "Default";
    anim["shakeIn"] = curve(0, 1);
    anim["shakeOut"] = curve(0, 1);
    anim["shakeAmount"] = 0.6;
    anim["shakeDuration"] = 0.25;
    anim["holdIn"] = curve(0, 1);
    anim["holdOut"] = curve(0, 1);
    anim["holdDuration"] = 0.3;
    Json sway = component("ObjectSway", "sway");
    sway["amount"] = 0.02;
    sway["maxAmount"] = 0.06;
    sway["smoothAmount"] = 6;
    washer["components"] = Json::array({spray, anim, sway});

    Json poseDefault = object("poseDefault", "Pose Default");
    Json poseShoot = object("poseShoot", "Pose Shoot");
    poseShoot["position"] = vec({0, 0.01, 0.06});
    Json poseHold = object("poseHold", "Pose Hold");
    poseHold["position"] = vec({0.05, -0.12, -0.15});
    poseHold["rotation"] = vec({25, -10, 0});

    Json body = object("washerBody", "Washer Body");
    Json bodyMesh = component("MeshFilter");
    bodyMesh["mesh"] = Json{{"composite", Json::array({
                                              Json{{"primitive", "box"},
                                                   {"size", vec({0.06, 0.08, 0.3})},
                                                   {"position", vec({0, 0, 0.1})}},
                                              Json{{"primitive", "box"},
                                                   {"size", vec({0.04, 0.14, 0.05})},
                                                   {"position", vec({0, -0.08, 0})}},
                                          })}};
    Json bodyRenderer = component("MeshRenderer");
    bodyRenderer["materials"] = Json::array({material({0.9, 0.75, 0.1})});
    body["components"] = Json::array({bodyMesh, bodyRenderer});

    // A narrow jet; a wide fan of three emitters that turns between horizontal and vertical;
    // a wide cone.
    const NozzleSpec nozzles[] = {
        {"jet",
         "Nozzle Jet",
         false,
         true,
         {emitter("jetWater", "Jet", {0, 0, 0.05}, {0, 0, 0}, 16, 1, 0.01, 90, 0.16, 31)},
         1.0},
        {"fan",
         "Nozzle Fan",
         true,
         false,
         {emitter("fanWaterLeft", "Fan Left", {0, 0, 0.05}, {0, -9, 0}, 14, 2, 0.01, 60, 0.14, 32),
          emitter("fanWaterMiddle", "Fan Middle", {0, 0, 0.05}, {0, 0, 0}, 14, 2, 0.01, 60, 0.14,
                  33),
          emitter("fanWaterRight", "Fan Right", {0, 0, 0.05}, {0, 9, 0}, 14, 2, 0.01, 60, 0.14,
                  34)},
         0.9},
        {"cone",
         "Nozzle Cone",
         false,
         false,
         {emitter("coneWater", "Cone", {0, 0, 0.05}, {0, 0, 0}, 12, 14, 0.03, 160, 0.12, 35)},
         0.8},
    };
    Json bodyChildren = Json::array();
    for (const NozzleSpec& n : nozzles)
        bodyChildren.push_back(nozzle(n));
    body["children"] = bodyChildren;
    washer["children"] = Json::array({poseDefault, poseShoot, poseHold, body});
    cam["children"] = Json::array({washer});
    p["children"] = Json::array({cam});
    return p;
}

// ---------------------------------------------------------------------------------------
// The gameplay UI.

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
    b["template"] = "templates/UiButton.json";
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

Json text(const std::string& id, const std::string& value, int size) {
    Json t = component("Text", id);
    t["text"] = value;
    t["fontSize"] = size;
    t["alignment"] = "MiddleCenter";
    return t;
}

Json filledImage(const std::string& id, std::initializer_list<double> color) {
    Json i = component("Image", id);
    i["color"] = vec(color);
    i["type"] = "Filled";
    i["fillMethod"] = "Horizontal";
    i["fillAmount"] = 0;
    return i;
}

Json userInterface() {
    Json ui = object("ui", "Gameplay UI");
    Json manager = component("UIManager", "uiManager");
    manager["FastCanvas"] = "fastCanvasComponent";
    manager["PausePanel"] = "pausePanel";
    manager["LevelCompletePanel"] = "levelCompletePanel";
    manager["PauseBtn"] = "pauseBtn";
    manager["RotateNozzleBtn"] = "rotateNozzleBtn";
    manager["NextLevelBtn"] = "nextBtn/click";
    manager["paint3D_Output"] = "progress";
    ui["components"] = Json::array({manager});

    // The in-play overlay.
    Json fast = object("fastCanvas", "Fast Canvas");
    fast["layer"] = "UI";
    Json canvas = component("Canvas", "fastCanvasComponent");
    canvas["sortingOrder"] = 0;
    Json scaler = component("CanvasScaler");
    scaler["scaleMode"] = "ScaleWithScreenSize";
    scaler["referenceResolution"] = vec({1280, 720});
    fast["components"] = Json::array({component("RectTransform"), canvas, scaler});

    Json progress =
        uiObject("progressDisplay", "Progress Display", rect({0, 1}, {0, -60}, {320, 120}));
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
    progress["components"].push_back(output);
    // The object panel comes first: the UI controller places the display's first child.
    Json panel =
        uiObject("objectPanel", "Object Panel", rect({0, 1}, {0, -130}, {300, 90}), {}, false);
    panel["children"] = Json::array({
        uiObject("objectNameObj", "Object Name", rect({0.5, 1}, {0, -15}, {300, 30}),
                 {text("objectNameText", "", 22)}),
        uiObject("objectBarObj", "Object Bar", rect({0.5, 0.5}, {0, 0}, {280, 16}),
                 {filledImage("objectBar", {0.3, 0.8, 1, 1})}),
        uiObject("objectPercentObj", "Object Percent", rect({0.5, 0}, {0, 15}, {300, 30}),
                 {text("objectPercent", "0.00% Done", 18)}),
    });
    progress["children"] = Json::array({
        panel,
        uiObject("totalBarObj", "Total Bar", rect({0.5, 1}, {0, -20}, {300, 20}),
                 {filledImage("totalBar", {0.2, 0.9, 0.4, 1})}),
        uiObject("totalTextObj", "Total Text", rect({0.5, 1}, {0, -60}, {300, 50}),
                 {text("totalText", "0%\n已清洗", 24)}),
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

    fast["children"] = Json::array({
        button("pauseBtn", "Pause Button", "II", {1, 1}, {-25, -25}, {60, 60},
               call("uiManager", "OpenPausePanel")),
        // Shown only while a nozzle that can turn is in hand; turns the fan.
        button("rotateNozzleBtn", "Rotate Nozzle Button", "Turn", {1, 0}, {-80, 200}, {120, 60},
               call("fanRotation", "RotateNozzle"), false),
        progress,
        nozzleUi,
    });

    // Panels live on their own canvas: the overlay is switched off while one is open.
    Json panels = object("panelCanvas", "Panel Canvas");
    panels["layer"] = "UI";
    Json panelCanvas = component("Canvas", "panelCanvasComponent");
    panelCanvas["sortingOrder"] = 10;
    panels["components"] = Json::array({component("RectTransform"), panelCanvas});
    Json pause = uiObject("pausePanel", "Pause Panel", rect({0.5, 0.5}, {0, 0}, {500, 400}),
                          {Json{{"class", "Image"}, {"color", vec({0, 0, 0, 0.7})}}}, false);
    pause["children"] = Json::array({
        uiObject("pauseTitle", "Pause Title", rect({0.5, 1}, {0, -50}, {400, 60}),
                 {text("pauseTitleText", "Paused", 36)}),
        button("resumeBtn", "Resume Button", "Resume", {0.5, 0.5}, {0, 40}, {220, 60},
               call("uiManager", "ResumeBtn")),
        button("pauseRestartBtn", "Restart Button", "Restart", {0.5, 0.5}, {0, -40}, {220, 60},
               call("uiManager", "RestartBtn")),
        button("pauseMenuBtn", "Main Menu Button", "Main Menu", {0.5, 0.5}, {0, -120}, {220, 60},
               call("uiManager", "MainMenuBtn")),
    });
    Json complete =
        uiObject("levelCompletePanel", "Level Complete Panel", rect({0.5, 0.5}, {0, 0}, {500, 400}),
                 {Json{{"class", "Image"}, {"color", vec({0, 0.2, 0.1, 0.8})}}}, false);
    complete["children"] = Json::array({
        uiObject("completeTitle", "Complete Title", rect({0.5, 1}, {0, -50}, {400, 60}),
                 {text("completeTitleText", "Level Complete!", 36)}),
        button("nextBtn", "Next Level Button", "Next", {0.5, 0.5}, {0, 40}, {220, 60},
               call("uiManager", "NextBtn")),
        button("completeRestartBtn", "Restart Button", "Restart", {0.5, 0.5}, {0, -40}, {220, 60},
               call("uiManager", "RestartBtn")),
        button("completeMenuBtn", "Main Menu Button", "Main Menu", {0.5, 0.5}, {0, -120}, {220, 60},
               call("uiManager", "MainMenuBtn")),
    });
    // Shown by the level intros while they play.
    Json skip = button("skipIntroBtn", "Skip Intro Button", "Skip", {0.5, 0}, {0, 50}, {140, 60},
                       call("handler", "SkipTimeLine"), false);
    panels["children"] = Json::array({pause, complete, skip});

    ui["children"] = Json::array({fast, panels});
    return ui;
}

// ---------------------------------------------------------------------------------------
// The levels.

Json intro(int level, const LevelSpec& spec) {
    // A short camera flight from above the street to the start point.
    const double duration = level == 10 ? 5.0 : 4.0;
    Json seq = object("level" + std::to_string(level) + "Intro", "Intro");
    Json player = component("SequencePlayer", "level" + std::to_string(level) + "Timeline");
    player["duration"] = duration;
    player["playOnAwake"] = false;
    player["extrapolation"] = "None";
    const double sx = spec.start[0];
    const double sz = spec.start[2];
    Json flight =
        Json{{"target", "cutCamera"},
             {"position", Json{{"x", Json{{"easeInOut", vec({0, sx - 6, duration, sx})}}},
                               {"y", Json{{"easeInOut", vec({0, 6, duration, 1.6})}}},
                               {"z", Json{{"easeInOut", vec({0, sz - 8, duration, sz})}}}}},
             {"rotation", Json{{"x", Json{{"easeInOut", vec({0, 35, duration, spec.pitch})}}},
                               {"y", Json{{"easeInOut", vec({0, 30, duration, spec.heading})}}}}}};
    Json skipButton = Json{{"target", "skipIntroBtn"}, {"activeFrom", 0}, {"activeTo", duration}};
    player["tracks"] = Json::array({flight, skipButton});
    seq["components"] = Json::array({player});
    return seq;
}

Json levelObject(int level, const LevelSpec& spec, const std::set<std::string>& washedBefore) {
    const std::string n = std::to_string(level);
    Json o = object("level" + n, "Level " + n);
    Json script = component("Level" + n + "Handler", "level" + n + "Script");
    script["PlayerPos"] = "level" + n + "Start";
    script["TimeLine"] = spec.intro ? Json("level" + n + "Timeline") : Json(nullptr);
    Json objective = Json::array();
    for (const std::string& id : spec.objective)
        objective.push_back(id + "/washable");
    script["m_GameObjective"] = Json{{"m_WashingObjects", objective}};
    Json adapter = component("LevelAdapter", "level" + n + "Adapter");
    Json list = Json::array();
    for (const WashableSpec& w : kYard) {
        const bool wanted =
            std::find(spec.objective.begin(), spec.objective.end(), w.id) != spec.objective.end();
        const bool vanPanel =
            std::find(kVanPanels.begin(), kVanPanels.end(), w.id) != kVanPanels.end();
        const char* status = wanted ? "NeedsToBeWashed"
                             : (washedBefore.count(w.id) || (vanPanel && spec.vanMoved))
                                 ? "IsClean"
                                 : "RemainsDirty";
        list.push_back(Json{{"Washable", w.id + "/switch"}, {"Status", status}});
    }
    adapter["WashablesActivation"] = list;
    o["components"] = Json::array({script, adapter});

    Json start = object("level" + n + "Start", "Player Start");
    start["position"] = vec3(spec.start);
    start["rotation"] = vec({0, spec.heading, 0});
    Json pitch = object("level" + n + "StartPitch", "Camera Pitch");
    pitch["rotation"] = vec({spec.pitch, 0, 0});
    start["children"] = Json::array({pitch});
    Json children = Json::array({start});
    if (spec.intro)
        children.push_back(intro(level, spec));
    o["children"] = children;
    return o;
}

Json yardScenery() {
    Json yard = object("yard", "Yard");
    Json ground = object("ground", "Ground");
    ground["position"] = vec({0, -0.1, 0});
    {
        Json mesh = component("MeshFilter");
        mesh["mesh"] = box({40, 0.2, 40});
        Json renderer = component("MeshRenderer");
        renderer["materials"] = Json::array(
            {Json{{"shader", "Standard"},
                  {"color", vec({0.35, 0.55, 0.25})},
                  {"textures", Json{{"_MainTex", Json{{"generator", "noise"},
                                                      {"seed", 7},
                                                      {"from", vec({0.3, 0.5, 0.2})},
                                                      {"to", vec({0.4, 0.62, 0.3})}}}}}}});
        Json collider = component("BoxCollider");
        collider["size"] = vec({40, 0.2, 40});
        ground["components"] = Json::array({mesh, renderer, collider});
    }
    Json children = Json::array({
        ground,
        solidBox("house", "House", {-3, 1.7, 10}, {10, 3.4, 8}, {0.85, 0.8, 0.7}),
        solidBox("roof", "Roof", {-3, 3.6, 10}, {10.6, 0.4, 8.6}, {0.5, 0.2, 0.15}),
        solidBox("garage", "Garage", {5, 1.4, 9.5}, {6, 2.8, 7}, {0.8, 0.78, 0.72}),
        solidBox("mailboxBody", "Mailbox Body", {0.8, 1.1, -4.69}, {0.5, 0.4, 0.6},
                 {0.2, 0.3, 0.6}),
        solidBox("mailboxPost", "Mailbox Post", {0.8, 0.45, -4.69}, {0.08, 0.9, 0.08},
                 {0.3, 0.2, 0.1}),
        solidBox("benchBase", "Bench Base", {-4.5, 0.225, -2.0}, {1.5, 0.45, 0.45},
                 {0.3, 0.3, 0.3}),
        solidBox("benchBackBoard", "Bench Back Board", {-4.5, 0.78, -1.72}, {1.6, 0.5, 0.06},
                 {0.4, 0.28, 0.16}),
        solidBox("tableLeg", "Table Leg", {-4.5, 0.375, 2.5}, {0.2, 0.75, 0.2}, {0.3, 0.3, 0.3}),
        solidBox("fenceRail", "Fence Rail", {-9.56, 0.6, -1.0}, {0.1, 1.2, 10.0},
                 {0.45, 0.33, 0.2}),
    });
    Json sun = object("sun", "Sun");
    sun["rotation"] = vec({50, -30, 0});
    Json light = component("Light", "sunLight");
    light["type"] = "Directional";
    light["intensity"] = 1.1;
    Json lightProfile = component("PerformanceAdapter", "sunProfile");
    lightProfile["m_PerfromanceType"] = "SceneLight";
    sun["components"] = Json::array({light, lightProfile});
    children.push_back(sun);
    yard["children"] = children;
    return yard;
}

Json van() {
    // The van parks on the driveway, nose to the garage; its panels are washables.
    Json v = object("van", "Van");
    v["layer"] = "Vehicle";
    v["position"] = vec({5, 0, 0.8});
    Json body = component("BoxCollider", "vanBody");
    body["center"] = vec({0, 1.25, 0});
    body["size"] = vec({2.0, 1.7, 4.6});
    Json mesh = component("MeshFilter");
    mesh["mesh"] = Json{{"primitive", "box"}, {"size", vec({1.98, 1.68, 4.58})}};
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({material({0.8, 0.8, 0.82})});
    v["components"] = Json::array({body});
    Json shell = object("vanShell", "Van Shell");
    shell["layer"] = "Vehicle";
    shell["position"] = vec({0, 1.25, 0});
    shell["components"] = Json::array({mesh, renderer});
    Json children = Json::array({shell});
    int i = 0;
    for (double x : {-0.9, 0.9}) {
        for (double z : {-1.5, 1.5}) {
            Json wheel = object("vanWheel" + std::to_string(++i), "Wheel");
            wheel["layer"] = "Vehicle";
            wheel["position"] = vec({x, 0.35, z});
            wheel["rotation"] = vec({0, 0, 90});
            Json wm = component("MeshFilter");
            wm["mesh"] = Json{{"primitive", "cylinder"}, {"radius", 0.35}, {"height", 0.25}};
            Json wr = component("MeshRenderer");
            wr["materials"] = Json::array({material({0.1, 0.1, 0.1})});
            wheel["components"] = Json::array({wm, wr});
            children.push_back(wheel);
        }
    }
    v["children"] = children;
    return v;
}

}  // namespace

const std::vector<WashableSpec>& yardWashables() {
    return kYard;
}
const std::vector<LevelSpec>& levels() {
    return kLevels;
}

Json gamePlayScene() {
    Json objects = Json::array();

    // Shared references first: they register before the gameplay handler.
    Json refs = object("levelReferences", "Level References");
    Json references = component("LevelReferences", "references");
    references["WashableVan"] = "van";
    references["NewPosAfterClean"] = "vanParking";
    refs["components"] = Json::array({references});
    objects.push_back(refs);

    Json handler = object("gameplay", "GamePlay");
    Json h = component("GamePlayHandler", "handler");
    h["Preview_RemainingAlpha"] = "preview";
    h["MachineSpray"] = "spray";
    h["Player"] = "player";
    h["CutCam"] = "cutCam";
    Json all = Json::array();
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        all.push_back("level" + std::to_string(i + 1) + "Script");
    h["AllLevels"] = all;
    Json preview = component("Paint3D_PreviewRemainingAlpha", "preview");
    preview["previewAuto"] = false;
    preview["previewDelay"] = 5;
    handler["components"] = Json::array({h, preview});
    objects.push_back(handler);

    Json audio = object("audio", "Audio");
    audio["components"] = Json::array({component("AudioManager", "audioManager")});
    objects.push_back(audio);

    objects.push_back(yardScenery());
    objects.push_back(van());
    Json parking = object("vanParking", "Van After Wash");
    parking["position"] = vec({-3, 0, -9.5});
    parking["rotation"] = vec({0, 90, 0});
    objects.push_back(parking);
    for (const WashableSpec& w : kYard)
        objects.push_back(washable(w));

    objects.push_back(player(kLevels.front()));
    Json cut = object("cutCamera", "Intro Camera");
    cut["active"] = false;
    cut["position"] = vec({0, 6, -12});
    Json cutCam = component("Camera", "cutCam");
    cutCam["fieldOfView"] = 55;
    cut["components"] = Json::array({cutCam});
    objects.push_back(cut);
    objects.push_back(userInterface());

    std::set<std::string> washed;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        objects.push_back(levelObject(static_cast<int>(i + 1), kLevels[i], washed));
        washed.insert(kLevels[i].objective.begin(), kLevels[i].objective.end());
    }
    return Json{{"objects", objects}};
}

std::string gamePlaySceneText() {
    std::ostringstream out;
    out << "// The gameplay scene: the yard, the player with the pressure washer, the gameplay UI\n"
           "// and the ten levels. Written by korvane-contentgen (app/contentgen); edit the\n"
           "// generator and run it again rather than editing this file.\n";
    out << layoutJson(gamePlayScene()) << "\n";
    return out.str();
}

}  // namespace app::contentgen
