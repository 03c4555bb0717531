// Codecs defined outside the reflect library: a handle resolved through a derived decode
// context, and a codec chosen through the SFINAE slot. Both must plug into records, vectors
// and optionals like the built-in ones.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "CodecTestSupport.h"
#include "engine/reflect/FieldList.h"

namespace engine {
namespace {

// Points at an object owned elsewhere; null means no target.
template <class T>
struct Handle {
    const T* target = nullptr;
};

struct Prop {
    std::string id;
};

// A loader's context: knows the props of the scene being read.
class SceneContext : public DecodeContext {
  public:
    // Handles point at the values in this map. Map nodes do not move when others are inserted, but
    // erasing an entry leaves its handles dangling.
    std::map<std::string, Prop> props;
};

// Percentages read as 0-100 and stored as 0-1, picked by a trait.
template <class T>
struct IsPercent : std::false_type {};

struct Percent {
    float fraction = 0;
};

template <>
struct IsPercent<Percent> : std::true_type {};

}  // namespace

template <class T>
struct FieldCodec<Handle<T>> {
    static void decode(const Json& in, Handle<T>& out, DecodeContext& ctx) {
        // Containers and records pass the context on by reference, so the derived type can be
        // recovered here however deeply the handle is nested.
        auto* scene = dynamic_cast<SceneContext*>(&ctx);
        // Comes before the null check, so even a null handle is refused without a SceneContext.
        if (!scene)
            ctx.fail("handles can only be read while loading a scene");
        if (in.is_null()) {
            out.target = nullptr;
            return;
        }
        if (!in.is_string())
            ctx.failExpected("a prop id", in);
        const auto found = scene->props.find(in.get<std::string>());
        // fail() throws and does not return; the line after it relies on that, as it dereferences
        // the iterator.
        if (found == scene->props.end())
            ctx.fail("no prop '" + in.get<std::string>() + "'");
        // Stores the address of the map's own entry, not a copy, so the context must outlive the
        // handle.
        out.target = &found->second;
    }
    static Json encode(const Handle<T>& value) {
        return value.target ? Json(value.target->id) : Json(nullptr);
    }
};

// Chosen through the second template parameter: enable_if_t names a type just when the trait is
// true, and for other types this specialisation drops out.
template <class T>
struct FieldCodec<T, std::enable_if_t<IsPercent<T>::value>> {
    static void decode(const Json& in, T& out, DecodeContext& ctx) {
        float percent = 0;
        // The float codec rejects non-numbers, and sharing ctx keeps the field's path in its
        // error.
        FieldCodec<float>::decode(in, percent, ctx);
        // Both ends are allowed. The check is on the value as written, before scaling, so 80
        // passes and is stored as 0.8.
        if (percent < 0 || percent > 100)
            ctx.fail("expected a percentage from 0 to 100");
        out.fraction = percent / 100.0f;
    }
    static Json encode(const T& value) { return FieldCodec<float>::encode(value.fraction * 100); }
};

namespace {

struct Sprayer {
    Handle<Prop> target;
    std::vector<Handle<Prop>> extras;
    std::optional<Percent> pressure;

    // The order here is the order of the members in the encoded JSON, which the test below
    // compares as text.
    static void describeFields(FieldList<Sprayer>& fields) {
        fields.field("target", &Sprayer::target)
            .field("extras", &Sprayer::extras)
            .field("pressure", &Sprayer::pressure);
    }
};

TEST(CodecExtensions, WorkInsideRecordsAndContainers) {
    SceneContext scene;
    scene.props = {{"car", Prop{"car"}}, {"van", Prop{"van"}}};
    Sprayer sprayer;
    fieldsOf<Sprayer>().decode(
        test::parse(R"({"target": "van", "extras": ["car", null], "pressure": 80})"), sprayer,
        scene);
    // Compares addresses, so the handle must refer to the entry in the context and not to an equal
    // Prop.
    EXPECT_EQ(sprayer.target.target, &scene.props.at("van"));
    ASSERT_EQ(sprayer.extras.size(), 2u);
    EXPECT_EQ(sprayer.extras[0].target, &scene.props.at("car"));
    EXPECT_EQ(sprayer.extras[1].target, nullptr);
    ASSERT_TRUE(sprayer.pressure.has_value());
    EXPECT_FLOAT_EQ(sprayer.pressure->fraction, 0.8f);
    EXPECT_EQ(fieldsOf<Sprayer>().encode(sprayer).dump(),
              R"({"target":"van","extras":["car",null],"pressure":80.0})");

    try {
        // The first element resolves and the second does not, so the index in the message shows
        // which one failed.
        fieldsOf<Sprayer>().decode(test::parse(R"({"extras": ["car", "boat"]})"), sprayer, scene);
        FAIL() << "accepted a missing prop";
    } catch (const FieldError& error) {
        EXPECT_STREQ(error.what(), "field 'extras[1]': no prop 'boat'");
    }
}

TEST(CodecExtensions, ACodecCanRequireItsOwnContext) {
    Sprayer sprayer;
    DecodeContext plain;
    // A plain DecodeContext fails the codec's dynamic_cast, which is reported as a FieldError like
    // other bad input.
    EXPECT_THROW(fieldsOf<Sprayer>().decode(test::parse(R"({"target": "car"})"), sprayer, plain),
                 FieldError);
    // Fields that do not need the scene read fine with a plain context.
    fieldsOf<Sprayer>().decode(test::parse(R"({"pressure": 50})"), sprayer, plain);
    EXPECT_FLOAT_EQ(sprayer.pressure->fraction, 0.5f);
}

}  // namespace
}  // namespace engine
