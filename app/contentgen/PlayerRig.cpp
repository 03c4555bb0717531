#include "app/contentgen/PlayerRig.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/contentgen/SceneJson.h"
#include "app/contentgen/WasherModel.h"
#include "app/contentgen/YardLook.h"

namespace app::contentgen {

namespace {

using engine::Json;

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

// The yard's surfaces by physical material (every collider of the yard has one). Each gets a
// surface sound row of every nozzle and a footstep row. The water: concrete gritty and
// spattering, metal bright and ringing, wood low and hollow, plaster soft, grass a dull wash,
// brick rough, roof tiles hard and a little ringing. A step: its tone (0 keeps the synth's
// soft default), volume and pitch.
struct SurfaceSound {
    const char* material;
    double lowCut, highCut;
    std::vector<double> resonances;
    double ring, spatter;
    double stepFrequency, stepVolume, stepPitch;
};
const SurfaceSound kSurfaceSounds[] = {
    {"Concrete", 250, 2600, {}, 0.0, 60, 90, 0.6, 1.1},
    {"Metal", 800, 7000, {1870, 2950, 4410}, 0.7, 30, 320, 0.55, 1.2},
    {"Wood", 180, 1800, {240, 520}, 0.25, 35, 160, 0.6, 1.0},
    {"Plaster", 300, 2200, {}, 0.0, 20, 120, 0.55, 1.0},
    {"Grass", 120, 1200, {}, 0.0, 10, 0, 0.5, 1.0},
    {"Brick", 220, 2400, {}, 0.0, 45, 100, 0.6, 1.05},
    {"Tiles", 400, 3600, {2300}, 0.15, 50, 140, 0.55, 1.1},
};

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
    // The jet's hiss over the pump's hum, louder than the music: the washer is what the
    // player is doing.
    sound["m_SprayClip"] =
        Json{{"synth", "spray"}, {"seconds", 1.5}, {"seed", 3}, {"amplitude", 0.7}};
    sound["m_SprayVolume"] = 0.7;
    sound["m_SprayPitch"] = n.hiss;
    Json surfaces = Json::array();
    int seed = 20;
    for (const SurfaceSound& surface : kSurfaceSounds) {
        Json clip{{"synth", "splash"},
                  {"seconds", 1.2},
                  {"seed", seed++},
                  {"lowCut", surface.lowCut},
                  {"highCut", surface.highCut},
                  {"ring", surface.ring},
                  {"spatter", surface.spatter}};
        if (!surface.resonances.empty())
            clip["resonances"] = surface.resonances;
        surfaces.push_back(
            Json{{"MatType", surface.material}, {"Clip", clip}, {"Volume", 0.65}, {"Pitch", 1}});
    }
    sound["DynamicSounds"] = surfaces;
    o["components"] = Json::array({attach, rotation, ray, events, sound});

    Json model = object(n.key + "Model", "Nozzle Model");
    Json modelMesh = component("MeshFilter");
    modelMesh["mesh"] = nozzleTipMesh(n.key);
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

}  // namespace

Json playerRig(const LevelSpec& first) {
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
    stamina["UseStamina"] = true;
    stamina["firstPerson"] = "walker";
    Json footAudio = component("AudioSource", "footAudio");
    footAudio["playOnAwake"] = false;
    footAudio["volume"] = 0.5;
    Json steps = component("Footsteps", "footsteps");
    steps["playerHeight"] = 1.8;
    steps["m_AudioSource"] = "footAudio";
    Json rows = Json::array();
    int stepSeed = 1;
    for (const SurfaceSound& surface : kSurfaceSounds) {
        Json clips = Json::array();
        for (int i = 0; i < 2; ++i) {
            Json clip = Json{{"synth", "footstep"}, {"seed", stepSeed++}};
            if (surface.stepFrequency > 0)
                clip["frequency"] = surface.stepFrequency;
            clips.push_back(clip);
        }
        rows.push_back(Json{{"volume", surface.stepVolume},
                            {"pitch", surface.stepPitch},
                            {"physicMaterial", surface.material},
                            {"m_FootstepSounds", clips}});
    }
    steps["dynamicFootsteps"] = rows;
    // The stored look sensitivity and inversion, applied to the walker.
    Json look = component("PlayerLookSettings", "lookSettings");
    // Ticks and rumbles while the nozzles' water finds dirt (they are under the player).
    Json tickAudio = component("AudioSource", "dirtTickAudio");
    tickAudio["playOnAwake"] = false;
    Json cue = component("DirtCue", "dirtCue");
    cue["tickSource"] = "dirtTickAudio";
    cue["tickClip"] =
        Json{{"synth", "click"}, {"frequency", 2400}, {"seconds", 0.02}, {"amplitude", 0.35}};
    p["components"] = Json::array({walker, stamina, footAudio, steps, look, tickAudio, cue});

    Json cam = object("playerCamera", "Player Camera");
    cam["tag"] = "MainCamera";
    cam["position"] = vec({0, 1.6, 0});
    Json camera = component("Camera", kPlayerCameraId);
    camera["fieldOfView"] = 60;
    camera["backgroundColor"] = vec({0.52, 0.7, 0.92, 1});
    camera["nearClipPlane"] = 0.05;
    camera["farClipPlane"] = 150;
    Json aim = component("PlayerRaycasting", "aim");
    aim["m_PlayerCam"] = kPlayerCameraId;
    aim["m_IgnoreLayer"] = Json::array({"Ignore Raycast", "Water", "UI", "Player"});
    aim["m_InteractionLength"] = kAimInteractionLength;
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

    // The spray gun as the player sees it (WasherModel): a yellow housing with a grip, a black
    // trigger in its guard and the hose, and a steel lance out to the nozzle (which sits at the
    // lance's tip, where the water leaves, its colour and shape telling which one is on).
    Json body = object("washerBody", "Washer Body");
    Json bodyMesh = component("MeshFilter");
    bodyMesh["mesh"] = gunBodyMesh();
    Json bodyRenderer = component("MeshRenderer");
    bodyRenderer["materials"] = Json::array({sceneryMaterial(Surface::GunPlastic, 1, 1, 51, 64)});
    body["components"] = Json::array({bodyMesh, bodyRenderer});
    const Json lance = decoration("washerLance", "Lance", {0, 0, 0}, {0, 0, 0}, lanceMesh(),
                                  sceneryMaterial(Surface::Steel, 1, 1, 52, 32));
    const Json fittings =
        decoration("washerFittings", "Trigger, Guard and Hose", {0, 0, 0}, {0, 0, 0},
                   gunFittingsMesh(), sceneryMaterial(Surface::Rubber, 1, 1, 53, 32));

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

}  // namespace app::contentgen
