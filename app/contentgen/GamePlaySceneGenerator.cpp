#include "app/contentgen/GamePlaySceneGenerator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/contentgen/DiagnosticsScenery.h"
#include "app/contentgen/JsonLayout.h"
#include "app/contentgen/YardLook.h"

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
              std::initializer_list<double> size, Json surface) {
    Json o = object(id, name);
    o["position"] = vec(at);
    Json mesh = component("MeshFilter");
    mesh["mesh"] = box(size);
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({std::move(surface)});
    Json collider = component("BoxCollider");
    collider["size"] = vec(size);
    o["components"] = Json::array({mesh, renderer, collider});
    return o;
}

// A box textured with a scenery surface whose texture repeats every `repeat` metres on the
// box's front face (width along X, height along Y); the other faces follow the same tiling.
Json boxSurface(Surface surface, std::initializer_list<double> size, double repeatU, double repeatV,
                int seed) {
    const double* s = std::data(size);
    return sceneryMaterial(surface, std::round(3.0 * s[0] / repeatU),
                           std::round(2.0 * s[1] / repeatV), seed);
}

// Scenery only to look at: no collider, so it stops neither the player, the aim nor the
// water (it sits on or beyond something solid).
Json decoration(const std::string& id, const std::string& name, std::initializer_list<double> at,
                std::initializer_list<double> rotation, Json mesh, Json surface) {
    Json o = object(id, name);
    o["position"] = vec(at);
    o["rotation"] = vec(rotation);
    Json filter = component("MeshFilter");
    filter["mesh"] = std::move(mesh);
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({std::move(surface)});
    o["components"] = Json::array({filter, renderer});
    return o;
}

Json plane(double width, double length) {
    return Json{{"primitive", "plane"}, {"size", vec({width, length})}};
}

// A window on a wall: a white frame with the pane just in front of it and a sill below.
// `rotation` turns a plane (facing +Y) to face `outward`; planeX and planeZ are the sizes
// along the plane's own X and Z.
Json window(const std::string& id, std::initializer_list<double> at,
            std::initializer_list<double> rotation, double planeX, double planeZ,
            std::initializer_list<double> outward, int seed) {
    const double* p = std::data(at);
    const double* n = std::data(outward);
    const bool facesZ = std::abs(n[2]) > 0.5;
    const double width = facesZ ? planeX : planeZ;
    const double height = facesZ ? planeZ : planeX;
    const auto out = [&](double d) { return vec({p[0] + n[0] * d, p[1], p[2] + n[2] * d}); };
    Json frame = decoration(id + "Frame", "Window Frame", {p[0], p[1], p[2]}, rotation,
                            plane(planeX + 0.16, planeZ + 0.16),
                            sceneryMaterial(Surface::WhitePaint, 1, 1, seed, 32));
    Json pane = decoration(id + "Pane", "Window Pane", {0, 0, 0}, rotation, plane(planeX, planeZ),
                           sceneryMaterial(Surface::Glass, 1, 1, seed + 1, 64));
    pane["position"] = out(0.01);
    Json sill = decoration(id + "Sill", "Window Sill", {0, 0, 0}, {0, 0, 0},
                           box({facesZ ? width + 0.24 : 0.12, 0.05, facesZ ? 0.12 : width + 0.24}),
                           sceneryMaterial(Surface::WhitePaint, 1, 1, seed + 2, 32));
    sill["position"] = out(0.05);
    sill["position"][1] = number(p[1] - height * 0.5 - 0.1);
    Json o = object(id, "Window");
    o["children"] = Json::array({frame, pane, sill});
    return o;
}

// A tree beyond the yard: a trunk and a round crown.
Json tree(const std::string& id, std::initializer_list<double> at, double height, int seed) {
    Json o = object(id, "Tree");
    o["position"] = vec(at);
    o["children"] = Json::array({
        decoration(id + "Trunk", "Trunk", {0, height * 0.3, 0}, {0, 0, 0},
                   Json{{"primitive", "cylinder"}, {"radius", 0.18}, {"height", height * 0.6}},
                   sceneryMaterial(Surface::Bark, 2, 2, seed, 64)),
        decoration(id + "Crown", "Crown", {0, height * 0.7, 0}, {0, 0, 0},
                   Json{{"primitive", "sphere"}, {"radius", height * 0.32}},
                   sceneryMaterial(Surface::Leaves, 4, 4, seed + 1)),
    });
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
    const Json mat = washableMaterial(w);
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
    // Tips are colour-coded as on real washers: red for the jet, green for the fan, blue
    // for the cone.
    const double red = n.key == "jet" ? 0.85 : 0.12;
    const double green = n.key == "fan" ? 0.7 : 0.15;
    const double blue = n.key == "cone" ? 0.9 : 0.1;
    modelRenderer["materials"] = Json::array({material({red, green, blue})});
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
    camera["backgroundColor"] = vec({0.52, 0.7, 0.92, 1});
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

    // The spray gun as the player sees it: a yellow housing with a grip, a black trigger and
    // hose coupling, and a steel lance out to the nozzle (which sits at the lance's tip, where
    // the water leaves). Only meshes: nothing here takes part in the aim or the spray.
    Json body = object("washerBody", "Washer Body");
    Json bodyMesh = component("MeshFilter");
    bodyMesh["mesh"] = Json{{"composite", Json::array({
                                              Json{{"primitive", "box"},
                                                   {"size", vec({0.06, 0.085, 0.17})},
                                                   {"position", vec({0, 0, -0.01})}},
                                              Json{{"primitive", "box"},
                                                   {"size", vec({0.045, 0.15, 0.055})},
                                                   {"position", vec({0, -0.1, -0.07})},
                                                   {"rotation", vec({-15, 0, 0})}},
                                              Json{{"primitive", "cylinder"},
                                                   {"radius", 0.022},
                                                   {"height", 0.05},
                                                   {"position", vec({0, 0, 0.095})},
                                                   {"rotation", vec({90, 0, 0})}},
                                          })}};
    Json bodyRenderer = component("MeshRenderer");
    bodyRenderer["materials"] = Json::array({sceneryMaterial(Surface::GunPlastic, 1, 1, 51, 64)});
    body["components"] = Json::array({bodyMesh, bodyRenderer});
    const Json lance = decoration("washerLance", "Lance", {0, 0, 0}, {0, 0, 0},
                                  Json{{"composite", Json::array({
                                                         Json{{"primitive", "cylinder"},
                                                              {"radius", 0.008},
                                                              {"height", 0.16},
                                                              {"position", vec({0, 0, 0.18})},
                                                              {"rotation", vec({90, 0, 0})}},
                                                         Json{{"primitive", "cylinder"},
                                                              {"radius", 0.013},
                                                              {"height", 0.02},
                                                              {"position", vec({0, 0, 0.25})},
                                                              {"rotation", vec({90, 0, 0})}},
                                                     })}},
                                  sceneryMaterial(Surface::Steel, 1, 1, 52, 32));
    const Json fittings =
        decoration("washerFittings", "Trigger and Hose Coupling", {0, 0, 0}, {0, 0, 0},
                   Json{{"composite", Json::array({
                                          Json{{"primitive", "box"},
                                               {"size", vec({0.018, 0.05, 0.025})},
                                               {"position", vec({0, -0.065, -0.015})},
                                               {"rotation", vec({-15, 0, 0})}},
                                          Json{{"primitive", "cylinder"},
                                               {"radius", 0.016},
                                               {"height", 0.06},
                                               {"position", vec({0, -0.18, -0.09})},
                                               {"rotation", vec({-15, 0, 0})}},
                                      })}},
                   sceneryMaterial(Surface::Rubber, 1, 1, 53, 32));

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
    Json bodyChildren = Json::array({lance, fittings});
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
    progress["components"].push_back(output);
    // The object panel comes first: the UI controller places the display's first child
    // (15 units in from the display's left). It hangs just below the display.
    Json panelRect = rect({0, 0}, {15, 0}, {290, 90});
    panelRect["pivot"] = vec({0, 1.08});
    Json panel = uiObject("objectPanel", "Object Panel", panelRect,
                          {plate({0.04, 0.09, 0.16, 0.72}, 290, 90, 20)}, false);
    panel["children"] = Json::array({
        uiObject("objectNameObj", "Object Name", rect({0.5, 1}, {0, -18}, {270, 30}),
                 {text("objectNameText", "", 22)}),
        uiObject("objectBarTrack", "Object Bar Track", rect({0.5, 0.5}, {0, 0}, {260, 14}),
                 {Json{{"class", "Image"}, {"color", vec({0, 0, 0, 0.55})}}}),
        uiObject("objectBarObj", "Object Bar", rect({0.5, 0.5}, {0, 0}, {260, 14}),
                 {filledImage("objectBar", {0.35, 0.8, 1, 1})}),
        uiObject("objectPercentObj", "Object Percent", rect({0.5, 0}, {0, 18}, {270, 30}),
                 {text("objectPercent", "0.00% Done", 18)}),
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
    // its own top-right corner it stays whole on screen.
    Json pauseButton = button("pauseBtn", "Pause Button", "II", {1, 1}, {-25, -25}, {60, 60},
                              call("uiManager", "OpenPausePanel"));
    pauseButton["overrides"]["button"]["components"]["rect"]["pivot"] = vec({1, 1});
    fast["children"] = Json::array({
        pauseButton,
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
                          {plate({0.03, 0.07, 0.13, 0.88}, 500, 400, 28)}, false);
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
                 {plate({0.02, 0.2, 0.12, 0.9}, 500, 400, 28)}, false);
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
        // The top face takes a third of the UVs across and half up: 20 by 20 repeats.
        renderer["materials"] = Json::array({sceneryMaterial(Surface::Grass, 60, 40, 7)});
        Json collider = component("BoxCollider");
        collider["size"] = vec({40, 0.2, 40});
        ground["components"] = Json::array({mesh, renderer, collider});
    }
    // The roof: a long box turned 45 degrees about X on the house's top edge. Its upper half
    // is the pitched roof; the lower half stays hidden inside the house. It is a hair shorter
    // than the house so its ends never fight with the side walls.
    Json roof = object("roof", "Roof");
    roof["position"] = vec({-3, 3.4, 10});
    roof["rotation"] = vec({45, 0, 0});
    {
        Json mesh = component("MeshFilter");
        mesh["mesh"] = box({9.98, 5.94, 5.94});
        Json renderer = component("MeshRenderer");
        renderer["materials"] = Json::array({sceneryMaterial(Surface::RoofTiles, 18, 7, 21)});
        Json collider = component("BoxCollider");
        collider["size"] = vec({9.98, 5.94, 5.94});
        roof["components"] = Json::array({mesh, renderer, collider});
    }
    Json children = Json::array({
        ground,
        solidBox("house", "House", {-3, 1.7, 10}, {10, 3.4, 8},
                 boxSurface(Surface::Brick, {10, 3.4, 8}, 1.6, 1.15, 22)),
        roof,
        solidBox("garage", "Garage", {5, 1.4, 9.5}, {6, 2.8, 7},
                 boxSurface(Surface::Brick, {6, 2.8, 7}, 1.6, 1.15, 23)),
        solidBox("garageRoof", "Garage Roof", {5, 2.88, 9.5}, {6.3, 0.16, 7.3},
                 sceneryMaterial(Surface::DarkMetal, 6, 4, 24)),
        solidBox("mailboxBody", "Mailbox Body", {0.8, 1.1, -4.69}, {0.5, 0.4, 0.6},
                 sceneryMaterial(Surface::MailboxPaint, 1, 1, 25, 64)),
        solidBox("mailboxPost", "Mailbox Post", {0.8, 0.45, -4.69}, {0.08, 0.9, 0.08},
                 sceneryMaterial(Surface::Wood, 1, 2, 26, 32)),
        solidBox("benchBase", "Bench Base", {-4.5, 0.225, -2.0}, {1.5, 0.45, 0.45},
                 sceneryMaterial(Surface::DarkMetal, 3, 2, 27)),
        solidBox("benchBackBoard", "Bench Back Board", {-4.5, 0.78, -1.72}, {1.6, 0.5, 0.06},
                 sceneryMaterial(Surface::Wood, 3, 2, 28)),
        solidBox("tableLeg", "Table Leg", {-4.5, 0.375, 2.5}, {0.2, 0.75, 0.2},
                 sceneryMaterial(Surface::DarkMetal, 1, 1, 29, 32)),
        solidBox("fenceRail", "Fence Rail", {-9.56, 0.6, -1.0}, {0.1, 1.2, 10.0},
                 sceneryMaterial(Surface::Wood, 3, 2, 30)),
        // A concrete path from the street to the doormat, and the street beyond the yard.
        decoration("frontPath", "Front Path", {-2.4, 0.006, 1.9}, {0, 0, 0}, plane(1.4, 5.8),
                   sceneryMaterial(Surface::Concrete, 1, 4, 31)),
        // The driveway's bed: the concrete between and around its three washable slabs.
        decoration("driveBed", "Driveway Bed", {5, 0.005, 1.0}, {0, 0, 0}, plane(4.3, 8.9),
                   sceneryMaterial(Surface::Concrete, 2, 4, 34)),
        decoration("street", "Street", {0, 0.006, -10.5}, {0, 0, 0}, plane(40, 6),
                   sceneryMaterial(Surface::Asphalt, 10, 1.5, 32)),
        // Windows beside the front door and along the house's side.
        window("frontWindow", {-1.2, 1.5, 5.995}, {-90, 0, 0}, 0.8, 1.0, {0, 0, -1}, 33),
        window("sideWindow1", {-8.005, 1.6, 8.2}, {0, 0, 90}, 1.0, 1.2, {-1, 0, 0}, 36),
        window("sideWindow2", {-8.005, 1.6, 11.8}, {0, 0, 90}, 1.0, 1.2, {-1, 0, 0}, 39),
        tree("tree1", {-13, 0, 9}, 5.5, 42),
        tree("tree2", {11.5, 0, 4}, 4.8, 44),
        tree("tree3", {-13.5, 0, -6}, 5.0, 46),
    });
    children.push_back(diagnosticsScenery());
    // A warm afternoon sun from behind the street, low enough that walls facing it, walls
    // turned away and the ground all take a different brightness.
    Json sun = object("sun", "Sun");
    sun["rotation"] = vec({42, -35, 0});
    Json light = component("Light", "sunLight");
    light["type"] = "Directional";
    light["intensity"] = 1.15;
    light["color"] = vec({1, 0.95, 0.86});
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
    renderer["materials"] = Json::array({sceneryMaterial(Surface::VanPaint, 3, 2, 55)});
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
            wr["materials"] = Json::array({sceneryMaterial(Surface::Rubber, 1, 1, 56 + i, 32)});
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
    cutCam["backgroundColor"] = vec({0.52, 0.7, 0.92, 1});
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
