/*
 * Builds the list of surfaces the player can wash and turns an entry of it into the JSON object
 * placed in the scene. The list is made from a small set of named clean and dirty looks, which
 * entries copy, so several surfaces can share one look and still differ by seed, size and place.
 * It is built on the first request and kept for the rest of the run. The conversion holds no
 * state: it starts from a shared template and writes only what sets one surface apart, leaving the
 * texture and grime details to the material helper, which gets the whole entry.
 */
#include "app/contentgen/YardWashables.h"

#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardLook.h"

namespace app::contentgen {

using engine::Json;

namespace {

std::vector<WashableSpec> makeYard() {
    // What the washables look like clean.
    const CleanLook coirMat{.generator = "grass",
                            .params = Json{{"color", rgb({0.66, 0.47, 0.24})},
                                           {"dry", rgb({0.82, 0.64, 0.34})},
                                           {"blades", 320}},
                            .metresPerRepeat = {0.8, 0.8},
                            .gloss = 0.05};
    // One repeat is exactly the door's 1.1 by 2.2, so no plank is cut off at an edge. Vertical
    // planks share the width: 1.1 / 5 gives 0.22 m each. A resized door needs a new repeat too.
    const CleanLook doorPlanks{.generator = "planks",
                               .params = Json{{"direction", "vertical"},
                                              {"planks", 5},
                                              {"color", rgb({0.5, 0.25, 0.13})},
                                              {"seam", rgb({0.16, 0.08, 0.04})}},
                               .metresPerRepeat = {1.1, 2.2},
                               .gloss = 0.45};
    // The repeat of 1.6 by 1.15 is the one the house and garage boxes are tiled with, which keeps
    // the washable wall's bricks about the size of those around it. With 16 rows in 1.15 m a
    // course is about 0.07 m high. Change both places together.
    const CleanLook redBrick{.generator = "brick",
                             .params = Json{{"width", 256},
                                            {"height", 256},
                                            {"rows", 16},
                                            {"columns", 6},
                                            {"mortarWidth", 0.16},
                                            {"color", rgb({0.66, 0.3, 0.21})},
                                            {"mortar", rgb({0.68, 0.65, 0.6})}},
                             .metresPerRepeat = {1.6, 1.15},
                             .gloss = 0.1};
    // No direction is given, so the planks run along u, across the door, and stack up its height:
    // 2.4 / 6 makes each panel 0.4 m. The repeat equals the door's size, so the panels come out
    // whole.
    const CleanLook garagePanels{.generator = "planks",
                                 .params = Json{{"planks", 6},
                                                {"variation", 0.02},
                                                {"seamWidth", 0.05},
                                                {"color", rgb({0.93, 0.93, 0.95})},
                                                {"seam", rgb({0.55, 0.56, 0.6})}},
                                 .metresPerRepeat = {3.2, 2.4},
                                 .gloss = 0.6};
    // The repeat matches the 0.5 by 0.4 plane, so the paint and its scratches appear once, without
    // a visible tile.
    const CleanLook mailboxPaint{
        .generator = "paint",
        .params = Json{{"color", rgb({0.16, 0.33, 0.72})}, {"scratches", 10}},
        .metresPerRepeat = {0.5, 0.4},
        .gloss = 0.7};
    // Boards run up the panel, which is along the plane's u.
    const CleanLook fenceBoards{.generator = "planks",
                                .params = Json{{"planks", 16},
                                               {"color", rgb({0.74, 0.54, 0.33})},
                                               {"seam", rgb({0.25, 0.16, 0.09})}},
                                .metresPerRepeat = {1.2, 2.5},
                                .gloss = 0.2};
    // Seat and back are both 1.6 by 0.5, so one look fits the two of them: four slats along the
    // length, each 0.5 / 4 = 0.125 m wide.
    const CleanLook benchSlats{.generator = "planks",
                               .params = Json{{"planks", 4}, {"color", rgb({0.64, 0.41, 0.22})}},
                               .metresPerRepeat = {1.6, 0.5},
                               .gloss = 0.3};
    // One repeat covers the 1.2 by 1.2 top, giving six whole boards of 0.2 m.
    const CleanLook tableBoards{.generator = "planks",
                                .params = Json{{"planks", 6}, {"color", rgb({0.8, 0.64, 0.44})}},
                                .metresPerRepeat = {1.2, 1.2},
                                .gloss = 0.3};
    // A slab of 4.0 by 2.8 takes 2 by 1.4 repeats, so the pattern is cut off at one end of the
    // slab's length. The three slabs share this look, and their seeds keep the cracks from being
    // the same on each.
    const CleanLook driveConcrete{
        .generator = "concrete",
        .params = Json{{"color", rgb({0.7, 0.69, 0.66})}, {"speckle", 0.15}, {"cracks", 4}},
        .metresPerRepeat = {2.0, 2.0},
        .gloss = 0.1};
    // The 1.6 repeat equals the height of the van's planes, so the paint tiles only along their
    // length: a side of 4.5 m takes about 2.8 repeats, the back and front of 1.9 m about 1.2.
    const CleanLook vanPaint{.generator = "paint",
                             .params = Json{{"color", rgb({0.2, 0.48, 0.82})},
                                            {"metal", rgb({0.45, 0.6, 0.78})},
                                            {"scratches", 12}},
                             .metresPerRepeat = {1.6, 1.6},
                             .gloss = 0.8};

    // The grime over them.
    // Dark mud on the light coir mat.
    const DirtLook matMud{.color = rgb({0.17, 0.15, 0.13}),
                          .dark = rgb({0.06, 0.05, 0.05}),
                          .moss = rgb({0.1, 0.09, 0.08}),
                          .mossAmount = 0,
                          .patches = 0.8,
                          .streaks = 0};
    // Pale dust and green algae on the dark door.
    const DirtLook doorDust{.color = rgb({0.56, 0.52, 0.43}),
                            .dark = rgb({0.4, 0.37, 0.3}),
                            .moss = rgb({0.34, 0.46, 0.2}),
                            .mossAmount = 0.6,
                            .patches = 0.4,
                            .streaks = 0.5};
    // Soot-grey grime and moss on the red brick.
    const DirtLook brickSoot{.color = rgb({0.3, 0.29, 0.26}),
                             .dark = rgb({0.13, 0.12, 0.11}),
                             .moss = rgb({0.2, 0.34, 0.1}),
                             .mossAmount = 0.7,
                             .patches = 0.5,
                             .streaks = 0.7};
    // Brown mud on the white garage door and the blue van; mud splashes up from the ground.
    const DirtLook splashedMud{.color = rgb({0.42, 0.33, 0.21}),
                               .dark = rgb({0.24, 0.17, 0.1}),
                               .moss = rgb({0.27, 0.2, 0.11}),
                               .mossAmount = 0.8,
                               .patches = 0.5,
                               .streaks = 0.6};
    // Paler than the blue paint in red and green, so that what is left to wash stands out. The
    // mailbox plane is upright and no moss side is set, so the moss starts from its lower edge.
    const DirtLook mailboxMud{.color = rgb({0.45, 0.36, 0.24}),
                              .dark = rgb({0.26, 0.19, 0.11}),
                              .moss = rgb({0.24, 0.36, 0.12}),
                              .mossAmount = 0.5,
                              .patches = 0.5,
                              .streaks = 0.5};
    // Green-grey algae on the wood, greenest near the ground.
    const DirtLook woodAlgae{.color = rgb({0.29, 0.32, 0.2}),
                             .dark = rgb({0.13, 0.15, 0.09}),
                             .moss = rgb({0.18, 0.34, 0.08}),
                             .mossAmount = 0.8,
                             .patches = 0.5,
                             .streaks = 0.5};
    // A level top has no lower edge for moss or streaks to gather along, so both amounts are zero
    // and the high patchiness alone shapes the stains. The doormat's mud is set up the same way.
    const DirtLook tableStains{.color = rgb({0.27, 0.21, 0.14}),
                               .dark = rgb({0.12, 0.09, 0.06}),
                               .moss = rgb({0.2, 0.3, 0.1}),
                               .mossAmount = 0,
                               .patches = 0.8,
                               .streaks = 0};
    // Oily black-brown stains on the pale concrete, moss creeping in along the edge by the
    // lawn (the plane's -X side).
    const DirtLook concreteOil{.color = rgb({0.21, 0.19, 0.16}),
                               .dark = rgb({0.07, 0.06, 0.05}),
                               .moss = rgb({0.18, 0.3, 0.09}),
                               .mossAmount = 0.4,
                               .patches = 0.7,
                               .streaks = 0,
                               .mossSide = "left"};

    // Walls face -Z: a plane (facing +Y) turned -90 degrees about X; size [width, height].
    // Fence panels face +X: turned -90 about Z; size [height, length].
    // Van sides face -X / +X: turned +90 / -90 about Z; back -Z (-90 about X), front +Z (+90).
    return {
        {.id = "doormat",
         .name = "Doormat",
         .position = {-2.4f, 0.01f, 5.2f},
         .rotation = {0, 0, 0},
         .size = {1.2f, 0.8f},
         .seed = 101,
         .physicMaterial = "Wood",
         .clean = coirMat,
         .dirt = matMud},
        {.id = "frontDoor",
         .name = "Front Door",
         .position = {-2.4f, 1.1f, 5.98f},
         .rotation = {-90, 0, 0},
         .size = {1.1f, 2.2f},
         .seed = 102,
         .physicMaterial = "Wood",
         .clean = doorPlanks,
         .dirt = doorDust},
        {.id = "houseWall",
         .name = "House Wall",
         .position = {-5.5f, 1.5f, 5.98f},
         .rotation = {-90, 0, 0},
         .size = {4.6f, 3.0f},
         .seed = 103,
         .physicMaterial = "Plaster",
         .clean = redBrick,
         .dirt = brickSoot},
        {.id = "garageDoor",
         .name = "Garage Door",
         .position = {5.0f, 1.2f, 5.98f},
         .rotation = {-90, 0, 0},
         .size = {3.2f, 2.4f},
         .seed = 104,
         .physicMaterial = "Metal",
         .clean = garagePanels,
         .dirt = splashedMud},
        {.id = "mailbox",
         .name = "Mailbox",
         .position = {0.8f, 1.1f, -5.0f},
         .rotation = {-90, 0, 0},
         .size = {0.5f, 0.4f},
         .seed = 105,
         .physicMaterial = "Metal",
         .clean = mailboxPaint,
         .dirt = mailboxMud},
        {.id = "fence1",
         .name = "Fence Panel 1",
         .position = {-9.5f, 0.6f, -4.75f},
         .rotation = {0, 0, -90},
         .size = {1.2f, 2.5f},
         .seed = 106,
         .physicMaterial = "Wood",
         .clean = fenceBoards,
         .dirt = woodAlgae},
        {.id = "fence2",
         .name = "Fence Panel 2",
         .position = {-9.5f, 0.6f, -2.25f},
         .rotation = {0, 0, -90},
         .size = {1.2f, 2.5f},
         .seed = 107,
         .physicMaterial = "Wood",
         .clean = fenceBoards,
         .dirt = woodAlgae},
        {.id = "fence3",
         .name = "Fence Panel 3",
         .position = {-9.5f, 0.6f, 0.25f},
         .rotation = {0, 0, -90},
         .size = {1.2f, 2.5f},
         .seed = 108,
         .physicMaterial = "Wood",
         .clean = fenceBoards,
         .dirt = woodAlgae},
        {.id = "fence4",
         .name = "Fence Panel 4",
         .position = {-9.5f, 0.6f, 2.75f},
         .rotation = {0, 0, -90},
         .size = {1.2f, 2.5f},
         .seed = 109,
         .physicMaterial = "Wood",
         .clean = fenceBoards,
         .dirt = woodAlgae},
        {.id = "benchSeat",
         .name = "Bench Seat",
         .position = {-4.5f, 0.46f, -2.0f},
         .rotation = {0, 0, 0},
         .size = {1.6f, 0.5f},
         .seed = 110,
         .physicMaterial = "Wood",
         .clean = benchSlats,
         .dirt = woodAlgae},
        {.id = "benchBack",
         .name = "Bench Back",
         .position = {-4.5f, 0.78f, -1.76f},
         .rotation = {-90, 0, 0},
         .size = {1.6f, 0.5f},
         .seed = 111,
         .physicMaterial = "Wood",
         .clean = benchSlats,
         .dirt = woodAlgae},
        {.id = "tableTop",
         .name = "Garden Table",
         .position = {-4.5f, 0.76f, 2.5f},
         .rotation = {0, 0, 0},
         .size = {1.2f, 1.2f},
         .seed = 112,
         .physicMaterial = "Wood",
         .clean = tableBoards,
         .dirt = tableStains},
        {.id = "drive1",
         .name = "Driveway Top",
         .position = {5.0f, 0.01f, 4.0f},
         .rotation = {0, 0, 0},
         .size = {4.0f, 2.8f},
         .seed = 113,
         .physicMaterial = "Concrete",
         .clean = driveConcrete,
         .dirt = concreteOil},
        {.id = "drive2",
         .name = "Driveway Middle",
         .position = {5.0f, 0.01f, 1.0f},
         .rotation = {0, 0, 0},
         .size = {4.0f, 2.8f},
         .seed = 114,
         .physicMaterial = "Concrete",
         .clean = driveConcrete,
         .dirt = concreteOil},
        {.id = "drive3",
         .name = "Driveway Bottom",
         .position = {5.0f, 0.01f, -2.0f},
         .rotation = {0, 0, 0},
         .size = {4.0f, 2.8f},
         .seed = 115,
         .physicMaterial = "Concrete",
         .clean = driveConcrete,
         .dirt = concreteOil},
        {.id = "vanLeft",
         .name = "Van Left Side",
         .position = {-1.01f, 1.25f, 0.0f},
         .rotation = {0, 0, 90},
         .size = {1.6f, 4.5f},
         .seed = 116,
         .physicMaterial = "Metal",
         .clean = vanPaint,
         .dirt = splashedMud,
         .parent = "van"},
        {.id = "vanRight",
         .name = "Van Right Side",
         .position = {1.01f, 1.25f, 0.0f},
         .rotation = {0, 0, -90},
         .size = {1.6f, 4.5f},
         .seed = 117,
         .physicMaterial = "Metal",
         .clean = vanPaint,
         .dirt = splashedMud,
         .parent = "van"},
        {.id = "vanBack",
         .name = "Van Back",
         .position = {0.0f, 1.25f, -2.31f},
         .rotation = {-90, 0, 0},
         .size = {1.9f, 1.6f},
         .seed = 118,
         .physicMaterial = "Metal",
         .clean = vanPaint,
         .dirt = splashedMud,
         .parent = "van"},
        {.id = "vanFront",
         .name = "Van Front",
         .position = {0.0f, 1.25f, 2.31f},
         .rotation = {90, 0, 0},
         .size = {1.9f, 1.6f},
         .seed = 119,
         .physicMaterial = "Metal",
         .clean = vanPaint,
         .dirt = splashedMud,
         .parent = "van"},
    };
}

}  // namespace

// Returns a reference to the one shared list, so callers may keep references to its entries until
// the program ends. The order of the entries is the order of the objects in the scene; reordering
// them changes the generated output.
const std::vector<WashableSpec>& yardWashables() {
    // A local static is built on the first call rather than before main, and the language
    // guarantees that this happens once even if threads call it together.
    static const std::vector<WashableSpec> yard = makeYard();
    return yard;
}

// Position, rotation and parent go on the object itself, while size, material, sound and name go
// into overrides for the template's "body" part. The result depends on nothing but the entry, so
// the same entry gives the same object each time, and the entry is left unchanged.
Json washableObject(const WashableSpec& w) {
    Json o = Json::object();
    o["template"] = "templates/Washable.json";
    o["id"] = w.id;
    o["name"] = w.name;
    o["position"] = vec3(w.position);
    o["rotation"] = vec3(w.rotation);
    // An empty parent means top level, and then the key is left out altogether instead of being
    // written as an empty string. Only the four van planes set it; no entry in the list has the id
    // "van", so the scene has to get that object elsewhere.
    if (!w.parent.empty())
        o["parent"] = w.parent;
    // The material needs more than the looks: how often the texture repeats follows from the
    // plane's size, and the seed varies the texture and the dirt mask.
    const Json mat = washableMaterial(w);
    // Keyed by component name, unlike the plain arrays the yard scenery writes, so that each entry
    // can be matched to a component of the template. The keys must therefore stay in step with
    // templates/Washable.json.
    Json components = Json::object();
    // The size is the plane's own X and Z before rotation, not width and height in the yard. A
    // fence panel of [1.2, 2.5] turned -90 degrees about Z ends up 1.2 high and 2.5 long.
    components["mesh"] =
        Json{{"mesh", Json{{"primitive", "plane"}, {"size", vec({w.size[0], w.size[1]})}}}};
    // The list has one material, but it must still be an array, as the renderer takes several.
    components["renderer"] = Json{{"materials", Json::array({mat})}};
    // Only the sound material is overridden here; no collider size is written, unlike for the
    // scenery's boxes.
    components["collider"] = Json{{"physicMaterial", w.physicMaterial}};
    // The remaining-dirt preview glows a blue-leaning magenta: the widest gap between the
    // yard's hues lies between its blues (van, mailbox, glass) and its reds (brick, roof,
    // lamps), and a magenta with no green in it and its blue full keeps off the brick red a
    // pinker one was too close to.
    components["washable"] =
        Json{{"ObjectName", w.name}, {"previewEmission", Json::array({0.95, 0.0, 1.0, 1.0})}};
    o["overrides"] = Json{{"body", Json{{"components", components}}}};
    return o;
}

}  // namespace app::contentgen
