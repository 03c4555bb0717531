/*
 * Builds the yard's props as JSON object trees: a mailbox, a bench, a garden table and trees.
 * Small shapes are merged by composite into larger meshes, which go to solidModel with a
 * collider's box or to decoration when they are only looked at. Part positions are relative to
 * their model's centre, so moving a model moves its parts but not the washable planes that lie
 * millimetres above some of them.
 */
#include "app/contentgen/YardProps.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "app/contentgen/ModelParts.h"
#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardLook.h"

namespace app::contentgen {

namespace {

using engine::Json;

Json group(const std::string& id, const std::string& name, Json children) {
    Json o = object(id, name);
    o["children"] = std::move(children);
    return o;
}

}  // namespace

// The cylinder lies along Z with its axis in the body's top face at 1.3 m. Its radius is half the
// body's width, so the lower half is hidden and the top reaches 1.55 m.
Json mailbox() {
    // The body's box collider is 0.5 x 0.4 x 0.6 at 1.1 m; the rounded top rises over it.
    Json body = composite(Json::array({
        placed(roundedBox({0.5, 0.4, 0.6}, 0.03, 2), {0, 0, 0}),
        placed(cylinder(0.25, 0.58, 20), {0, 0.2, 0}, {90, 0, 0}),
    }));
    // Heights are from the post's centre at 0.45 m. The plate's top comes to 0.45 + 0.435 + 0.015
    // = 0.9 m, exactly the body's underside (1.1 - 0.2), so moving one model alone opens a gap.
    Json post = composite(Json::array({
        placed(box({0.1, 0.88, 0.1}), {0, -0.01, 0}),
        // A plate under the box and a collar where the post meets the ground.
        placed(box({0.3, 0.03, 0.42}), {0, 0.435, 0}),
        placed(roundedBox({0.16, 0.08, 0.16}, 0.02, 2), {0, -0.41, 0}),
    }));
    Json flag = composite(Json::array({
        placed(box({0.025, 0.26, 0.025}), {0, 0, 0}),
        placed(box({0.02, 0.1, 0.15}), {0, 0.09, -0.07}),
    }));
    const Json red = Json{{"shader", "Standard"},
                          {"color", rgb({0.86, 0.13, 0.1})},
                          {"floats", Json{{"_Glossiness", 0.6}}}};
    return group(
        "mailboxModel", "Mailbox Model",
        Json::array({
            solidModel("mailboxBody", "Mailbox Body", {0.8, 1.1, -4.69}, {0.5, 0.4, 0.6}, body,
                       sceneryMaterial(Surface::MailboxPaint, 2, 1, 25, 64), "Metal"),
            solidModel("mailboxPost", "Mailbox Post", {0.8, 0.45, -4.69}, {0.08, 0.9, 0.08}, post,
                       sceneryMaterial(Surface::Wood, 1, 2, 26, 32), "Wood"),
            decoration("mailboxFlag", "Mailbox Flag", {1.065, 1.25, -4.55}, {0, 0, 0}, flag, red),
            contactShadow("mailboxShadow", {0.8, 0.008, -4.69}, 0.7, 0.8, 0, 1.0, 0.4),
        }));
}

Json bench() {
    // Colliders: the base 1.5 x 0.45 x 0.45 at (-4.5, 0.225, -2.0) and the back board
    // 1.6 x 0.5 x 0.06 at (-4.5, 0.78, -1.72); the washable seat lies at 0.46, the back's
    // washable face at z = -1.76.
    Json legs = Json::array();
    // The legs and armrests stand just past the ends of the seat and behind the back, so they
    // hide none of the washable wood.
    for (double x : {-0.84, 0.84}) {
        // Heights are from the base's centre at 0.225 m, so this 0.46 leg reaches 0.005 below the
        // ground and leaves no gap under it.
        legs.push_back(placed(box({0.06, 0.46, 0.06}), {x, 0.0, -0.16}));
        legs.push_back(placed(box({0.06, 1.04, 0.06}), {x, 0.29, 0.28}, {8, 0, 0}));
        legs.push_back(placed(box({0.05, 0.05, 0.52}), {x, 0.19, 0.03}));
        legs.push_back(placed(roundedBox({0.07, 0.04, 0.5}, 0.02, 2), {x, 0.465, 0.0}));
        legs.push_back(placed(box({0.05, 0.2, 0.05}), {x, 0.34, -0.19}));
    }
    Json seat = Json::array();
    // Slats 0.112 deep every 0.12 leave gaps of 0.008. Their tops come to 0.455 m, 5 mm under the
    // washable seat; level with it, the two surfaces would flicker.
    for (int i = 0; i < 4; ++i)
        seat.push_back(placed(box({1.66, 0.04, 0.112}), {0, 0, -0.18 + 0.12 * i}));
    Json back = Json::array();
    // The boards' front faces are at z = -1.74, which keeps them 0.02 behind the washable face.
    for (int i = 0; i < 3; ++i)
        back.push_back(placed(box({1.66, 0.13, 0.04}), {0, -0.16 + 0.16 * i, 0}));
    // The back and the slats pass the same surface, tiling and seed, so their wood matches.
    return group(
        "benchModel", "Bench Model",
        Json::array({
            solidModel("benchBase", "Bench Base", {-4.5, 0.225, -2.0}, {1.5, 0.45, 0.45},
                       composite(legs), sceneryMaterial(Surface::DarkMetal, 3, 2, 27), "Metal"),
            solidModel("benchBackBoard", "Bench Back Board", {-4.5, 0.78, -1.72}, {1.6, 0.5, 0.06},
                       composite(back), sceneryMaterial(Surface::Wood, 3, 2, 28), "Wood"),
            decoration("benchSlats", "Bench Seat Slats", {-4.5, 0.435, -2.0}, {0, 0, 0},
                       composite(seat), sceneryMaterial(Surface::Wood, 3, 2, 28)),
            contactShadow("benchShadow", {-4.5, 0.008, -1.95}, 2.0, 0.95, 0, 0.5, 0.42),
        }));
}

// The crossed feet rest on the ground (0.375 - 0.35 - 0.025 = 0) and reach 0.45 m out, well past
// the collider's 0.1.
Json gardenTable() {
    // The leg's collider: 0.2 x 0.75 x 0.2 at (-4.5, 0.375, 2.5); the washable top at 0.76.
    Json pedestal = composite(Json::array({
        placed(cylinder(0.06, 0.72, 14), {0, 0.01, 0}),
        placed(box({0.9, 0.05, 0.1}), {0, -0.35, 0}, {0, 45, 0}),
        placed(box({0.9, 0.05, 0.1}), {0, -0.35, 0}, {0, -45, 0}),
        placed(cylinder(0.12, 0.04, 14), {0, 0.355, 0}),
    }));
    return group(
        "tableModel", "Garden Table Model",
        Json::array({
            solidModel("tableLeg", "Table Leg", {-4.5, 0.375, 2.5}, {0.2, 0.75, 0.2}, pedestal,
                       sceneryMaterial(Surface::DarkMetal, 1, 1, 29, 32), "Metal"),
            decoration("tableBoard", "Table Board", {-4.5, 0.73, 2.5}, {0, 0, 0},
                       roundedBox({1.26, 0.05, 1.26}, 0.02, 2),
                       sceneryMaterial(Surface::Wood, 3, 2, 35)),
            contactShadow("tableShadow", {-4.5, 0.008, 2.5}, 1.5, 1.5, 0, 0.8, 0.35),
        }));
}

// Lengths grow with the height, but trunk and branch radii stay fixed. At height 5 the lower trunk
// ends at 1.5 and the upper starts at 1.375, so they overlap; the crown's top ball reaches about
// 5.43, a little over the height asked for.
Json tree(const std::string& id, std::initializer_list<double> at, double height, int seed) {
    const double h = height;
    Json trunk = composite(Json::array({
        placed(cylinder(0.2, 0.3 * h, 10), {0, 0.15 * h, 0}),
        placed(cylinder(0.14, 0.35 * h, 10), {0, 0.45 * h, 0}),
        placed(cylinder(0.07, 0.25 * h, 8), {0.12 * h, 0.62 * h, 0}, {0, 0, -40}),
        placed(cylinder(0.07, 0.22 * h, 8), {-0.1 * h, 0.6 * h, 0.04 * h}, {30, 0, 35}),
    }));
    // Balls of leaves around the crown's centre, the largest in the middle; their order and
    // sizes vary a little by tree.
    const double r = 0.3 * h;
    const double turn = seed * 0.7;
    Json balls = Json::array({placed(sphere(r, 10, 7), {0, 0, 0}, {0, 0, 0}, {1, 0.9, 1})});
    for (int i = 0; i < 5; ++i) {
        const double a = turn + i * 2.0 * 3.14159265 / 5.0;
        // The remainder picks 0.62, 0.70 or 0.78 of r: seed 48 gives 0.62, 0.70, 0.78, 0.62, 0.70
        // round the ring. A negative seed could give smaller balls.
        const double size = r * (0.62 + 0.08 * ((i + seed) % 3));
        balls.push_back(placed(
            sphere(size, 10, 7),
            {0.62 * r * std::cos(a), (i % 2 == 0 ? 0.2 : -0.15) * r, 0.62 * r * std::sin(a)}));
    }
    balls.push_back(placed(sphere(0.6 * r, 8, 6), {0.1 * r, 0.62 * r, -0.05 * r}));
    Json o = object(id, "Tree");
    o["position"] = vec(at);
    // The trunk takes seed and the crown seed + 1, so callers that step by two, as yardHorizon
    // does (48, 50, 52), share no seed between trees.
    o["children"] = Json::array({
        decoration(id + "Trunk", "Trunk", {0, 0, 0}, {0, 0, 0}, trunk,
                   sceneryMaterial(Surface::Bark, 2, 2, seed, 64)),
        decoration(id + "Crown", "Crown", {0, 0.72 * h, 0}, {0, 0, 0}, composite(balls),
                   sceneryMaterial(Surface::Leaves, 4, 4, seed + 1)),
        contactShadow(id + "Shadow", {0, 0.008, 0}, 1.2 * r * 2, 1.2 * r * 2, 0, 1.0, 0.35),
    });
    return o;
}

}  // namespace app::contentgen
