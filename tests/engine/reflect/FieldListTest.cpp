/*
 * Checks records whose fields are declared in describeFields: decoding by member name, encoding in
 * declaration order, and the errors raised on the way. Small records cover defaults, nesting and
 * paths, and one large record sends many kinds of field through JSON text and back. The last test
 * uses a field list through its FieldTable base, where the record type is no longer part of the
 * interface.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CodecTestSupport.h"
#include "engine/reflect/FieldList.h"

namespace engine {
namespace {

enum class Finish { Matte, Gloss };

}  // namespace

// Must come before the first use of the codec for Finish, and outside the unnamed namespace, as it
// specialises a template of namespace engine.
template <>
struct EnumNames<Finish> {
    static constexpr std::array<std::pair<Finish, std::string_view>, 2> values{{
        {Finish::Matte, "Matte"},
        {Finish::Gloss, "Gloss"},
    }};
};

namespace {

using test::parse;

// The defaults are neither empty nor zero, so the tests can tell an untouched field from one that
// was reset.
struct Wheel {
    std::string name = "wheel";
    float radius = 0.3f;

    static void describeFields(FieldList<Wheel>& fields) {
        fields.field("name", &Wheel::name).field("radius", &Wheel::radius);
    }
};

struct Cart {
    std::string label;
    std::vector<Wheel> items;

    static void describeFields(FieldList<Cart>& fields) {
        fields.field("label", &Cart::label).field("items", &Cart::items);
    }
};

// A record with a field of every kind the codecs know.
struct Everything {
    bool enabled = false;
    int count = 0;
    std::uint8_t level = 0;
    std::int64_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string title;
    Finish finish = Finish::Matte;
    Vec2 size{0};
    Vec3 position{0};
    Vec4 params{0};
    Color tint;
    Quat rotation = kIdentityRotation;
    std::vector<int> ids;
    std::vector<Wheel> wheels;
    std::optional<float> limit;
    std::optional<Wheel> spare;
    Wheel front;

    // The order of these calls is the order of names() and of the encoded members; the round-trip
    // test compares the two.
    static void describeFields(FieldList<Everything>& fields) {
        fields.field("enabled", &Everything::enabled)
            .field("count", &Everything::count)
            .field("level", &Everything::level)
            .field("big", &Everything::big)
            .field("speed", &Everything::speed)
            .field("precise", &Everything::precise)
            .field("title", &Everything::title)
            .field("finish", &Everything::finish)
            .field("size", &Everything::size)
            .field("position", &Everything::position)
            .field("params", &Everything::params)
            .field("tint", &Everything::tint)
            .field("rotation", &Everything::rotation)
            .field("ids", &Everything::ids)
            .field("wheels", &Everything::wheels)
            .field("limit", &Everything::limit)
            .field("spare", &Everything::spare)
            .field("front", &Everything::front);
    }
};

// Opens no path scope, so paths in errors start at the record's own fields and an error on the
// record itself has no field prefix.
template <class T>
void decodeRecord(const Json& in, T& out) {
    DecodeContext ctx;
    fieldsOf<T>().decode(in, out, ctx);
}

// Takes the record by reference so that the caller can look at its state after a failed decode.
template <class T>
std::string recordError(const Json& in, T& out) {
    try {
        decodeRecord(in, out);
    } catch (const FieldError& error) {
        return error.what();
    }
    return "";
}

TEST(FieldList, AbsentMembersKeepTheirValues) {
    Wheel wheel;
    wheel.name = "front left";
    wheel.radius = 0.5f;
    decodeRecord(parse(R"({"radius": 2})"), wheel);
    EXPECT_EQ(wheel.name, "front left");
    EXPECT_FLOAT_EQ(wheel.radius, 2.0f);
    // An empty object is valid and changes nothing, including the radius set by the decode before
    // it.
    decodeRecord(parse("{}"), wheel);
    EXPECT_EQ(wheel.name, "front left");
    EXPECT_FLOAT_EQ(wheel.radius, 2.0f);
}

TEST(FieldList, NestedRecordsInVectorsReportTheFullPath) {
    Cart cart;
    EXPECT_EQ(recordError(parse(R"({"items": [{"name": "a"}, {"name": 5}]})"), cart),
              "field 'items[1].name': expected a string, got 5");
    EXPECT_EQ(recordError(parse(R"({"items": [{}, {}, {"radius": "big"}]})"), cart),
              "field 'items[2].radius': expected a number, got \"big\"");
    // A wrong element type is reported on the element, without a member name, as no field has been
    // entered yet.
    EXPECT_EQ(recordError(parse(R"({"items": [{}, 3]})"), cart),
              "field 'items[1]': expected an object, got 3");

    decodeRecord(parse(R"({"items": [{"name": "a"}, {"radius": 1}]})"), cart);
    ASSERT_EQ(cart.items.size(), 2u);
    EXPECT_EQ(cart.items[0].name, "a");
    EXPECT_FLOAT_EQ(cart.items[0].radius, 0.3f);  // a new element starts from the defaults
    EXPECT_EQ(cart.items[1].name, "wheel");
    EXPECT_FLOAT_EQ(cart.items[1].radius, 1.0f);
}

TEST(FieldList, UnknownMembersAreErrorsThatListTheKnownOnes) {
    Wheel wheel;
    // The valid radius comes before the unknown member. Assigning while reading would already have
    // stored 9 when the error was raised.
    const std::string message = recordError(parse(R"({"radius": 9, "colour": "red"})"), wheel);
    EXPECT_EQ(message, "unknown field 'colour'; known fields: name, radius");
    // Names are checked before anything is assigned.
    EXPECT_FLOAT_EQ(wheel.radius, 0.3f);

    Cart cart;
    EXPECT_EQ(recordError(parse(R"({"items": [{"Name": "a"}]})"), cart),
              "field 'items[0]': unknown field 'Name'; known fields: name, radius");
    EXPECT_EQ(recordError(parse("[1, 2]"), cart), "expected an object, got [1,2]");
}

TEST(FieldList, DeclaringANameTwiceIsAProgrammingError) {
    FieldList<Wheel> fields;
    fields.field("radius", &Wheel::radius);
    // The second call names another member of another type; the repeated name alone is enough to
    // reject it.
    EXPECT_THROW(fields.field("radius", &Wheel::name), std::logic_error);
    EXPECT_THROW(fields.field("", &Wheel::name), std::logic_error);
    // The rejected declarations must leave no trace in the list.
    EXPECT_EQ(fields.names(), std::vector<std::string>{"radius"});
}

TEST(FieldList, EncodeThenDecodeRoundTripsEveryKindOfField) {
    Everything original;
    original.enabled = true;
    original.count = -42;
    original.level = 200;
    // This is 2^53 + 1. Passing through a double would turn it into 9007199254740992, so integers
    // must stay integers in the codec and in the JSON text.
    original.big = 9007199254740993;  // not representable as a double
    original.speed = 0.1f;
    original.precise = 1.0 / 3.0;
    original.title = "Wash \"me\"";
    original.finish = Finish::Gloss;
    original.size = {1.5f, 2};
    original.position = {-1, 0.25f, 1e-3f};
    original.params = {1, 2, 3, 4};
    original.tint = {1, 0.5f, 0.25f, 0.75f};
    original.rotation = quatFromEulerDegrees({10, 200, -30});
    original.ids = {3, 1, 2};
    original.wheels = {Wheel{"a", 1}, Wheel{"b", 2}};
    original.limit = 9.5f;
    original.spare = Wheel{"spare", 0.25f};
    original.front = Wheel{"front", 0.4f};

    const Json written = fieldsOf<Everything>().encode(original);
    EXPECT_EQ(written.size(), fieldsOf<Everything>().size());
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    // Holds only if the JSON object keeps insertion order; sorted keys would put "big" before
    // "enabled".
    EXPECT_EQ(keys, fieldsOf<Everything>().names());  // declaration order

    // Through text, as a scene file would go.
    Everything copy;
    decodeRecord(Json::parse(written.dump(2)), copy);
    EXPECT_EQ(copy.enabled, original.enabled);
    EXPECT_EQ(copy.count, original.count);
    EXPECT_EQ(copy.level, original.level);
    EXPECT_EQ(copy.big, original.big);
    // Exact equality is possible because a float widened to double, written with enough digits and
    // read back returns to the same float.
    EXPECT_EQ(copy.speed, original.speed);
    EXPECT_EQ(copy.precise, original.precise);
    EXPECT_EQ(copy.title, original.title);
    EXPECT_EQ(copy.finish, original.finish);
    EXPECT_EQ(copy.size, original.size);
    EXPECT_EQ(copy.position, original.position);
    EXPECT_EQ(copy.params, original.params);
    EXPECT_EQ(copy.tint, original.tint);
    // q and -q are the same rotation, so the absolute dot product is compared with 1, with a
    // little room for rounding.
    EXPECT_GT(std::abs(glm::dot(copy.rotation, original.rotation)), 1.0f - 1e-6f);
    EXPECT_EQ(copy.ids, original.ids);
    ASSERT_EQ(copy.wheels.size(), 2u);
    EXPECT_EQ(copy.wheels[1].name, "b");
    EXPECT_EQ(copy.wheels[1].radius, 2.0f);
    EXPECT_EQ(copy.limit, original.limit);
    ASSERT_TRUE(copy.spare.has_value());
    EXPECT_EQ(copy.spare->name, "spare");
    EXPECT_EQ(copy.front.name, "front");
    EXPECT_EQ(copy.front.radius, 0.4f);

    // And the empty optionals come back empty.
    Everything blank;
    // Starts full, so the encoded blank record must name its empty fields: null for the optionals
    // and [] for the vector. If they were left out, the old values would stay, as absent members
    // change nothing.
    Everything filled = original;
    decodeRecord(Json::parse(fieldsOf<Everything>().encode(blank).dump()), filled);
    EXPECT_FALSE(filled.limit.has_value());
    EXPECT_FALSE(filled.spare.has_value());
    EXPECT_TRUE(filled.wheels.empty());
}

TEST(FieldList, OverridesOnANestedRecordKeepItsOtherFields) {
    Everything target;
    target.front = Wheel{"front", 0.4f};
    target.spare = Wheel{"spare", 0.25f};
    // An optional that already holds a record is decoded in place. A fresh Wheel would bring the
    // radius back to 0.3 and lose the 0.25. Vector elements differ: they start from defaults.
    decodeRecord(parse(R"({"front": {"radius": 1}, "spare": {"name": "extra"}})"), target);
    EXPECT_EQ(target.front.name, "front");
    EXPECT_FLOAT_EQ(target.front.radius, 1.0f);
    EXPECT_EQ(target.spare->name, "extra");
    EXPECT_FLOAT_EQ(target.spare->radius, 0.25f);
}

// Component-style inheritance: a derived class declares its base's fields too.
struct Tagged {
    int tag = 0;
};

struct Mover {
    virtual ~Mover() = default;
    float speed = 1.0f;
};

// Mover is the second base, so its fields do not sit at the start of a Spinner.
struct Spinner : Tagged, Mover {
    int turns = 0;
};

FieldList<Spinner> spinnerFields() {
    FieldList<Spinner> fields;
    // Members of both bases are declared through pointers to base members, and applying those to a
    // Spinner makes the compiler find the right base subobject. The order mixes the classes on
    // purpose of the output: speed, tag, turns.
    fields.field("speed", &Mover::speed).field("tag", &Tagged::tag).field("turns", &Spinner::turns);
    return fields;
}

TEST(FieldTable, DecodesAndEncodesThroughTheErasedInterface) {
    const std::unique_ptr<FieldTable> table = std::make_unique<FieldList<Spinner>>(spinnerFields());
    EXPECT_EQ(table->names(), (std::vector<std::string>{"speed", "tag", "turns"}));
    EXPECT_TRUE(table->has("speed"));
    EXPECT_FALSE(table->has("spin"));

    Spinner spinner;
    DecodeContext ctx;
    // The table's type does not mention Spinner, so the caller must pass the address of an object
    // of the type the table was built for.
    table->decodeInto(parse(R"({"speed": 4.5, "tag": 7})"), &spinner, ctx);
    EXPECT_FLOAT_EQ(spinner.speed, 4.5f);
    EXPECT_EQ(spinner.tag, 7);
    EXPECT_EQ(spinner.turns, 0);
    EXPECT_EQ(table->encodeFrom(&spinner).dump(), R"({"speed":4.5,"tag":7,"turns":0})");

    // Stands for the place where a record sits in a larger document. The scope stays open during
    // the decode, so the field's name is added to "components[1]".
    DecodeContext::PathScope scope(ctx, "components");
    scope.index(1);
    try {
        table->decodeInto(parse(R"({"turns": 1.5})"), &spinner, ctx);
        FAIL() << "accepted 1.5 turns";
    } catch (const FieldError& error) {
        EXPECT_EQ(error.path(), "components[1].turns");
    }
}

}  // namespace
}  // namespace engine
