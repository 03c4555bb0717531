/*
 * Checks how a DecodeContext builds the path of the field being decoded and puts it into errors.
 * PathScope objects add a name or index while they live and take it off when destroyed, so the
 * path follows the nesting of C++ scopes, also when an exception unwinds them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"

namespace engine {
namespace {

TEST(DecodeContext, PathFollowsNestedScopes) {
    DecodeContext ctx;
    EXPECT_EQ(ctx.path(), "");
    {
        DecodeContext::PathScope objects(ctx, "objects");
        objects.index(3);
        EXPECT_EQ(ctx.path(), "objects[3]");
        {
            DecodeContext::PathScope wheels(ctx, "wheels");
            wheels.index(0);
            wheels.index(2);  // replaces, does not append
            DecodeContext::PathScope radius(ctx, "radius");
            EXPECT_EQ(ctx.path(), "objects[3].wheels[2].radius");
        }
        EXPECT_EQ(ctx.path(), "objects[3]");
        // A scope opened with a number adds "[1]" without a dot, whereas a name after another
        // segment gets one.
        DecodeContext::PathScope element(ctx, std::size_t{1});
        DecodeContext::PathScope name(ctx, "name");
        EXPECT_EQ(ctx.path(), "objects[3][1].name");
    }
    EXPECT_EQ(ctx.path(), "");
    DecodeContext::PathScope topIndex(ctx, std::size_t{4});
    EXPECT_EQ(ctx.path(), "[4]");
}

TEST(DecodeContext, FailNamesThePathAndScopesUnwind) {
    DecodeContext ctx;
    try {
        DecodeContext::PathScope wheels(ctx, "wheels");
        wheels.index(2);
        DecodeContext::PathScope radius(ctx, "radius");
        ctx.failExpected("a number", Json("big"));
    } catch (const FieldError& error) {
        // The scopes are already gone when the handler runs, so the error must hold its own copy
        // of the path.
        EXPECT_STREQ(error.what(), "field 'wheels[2].radius': expected a number, got \"big\"");
        EXPECT_EQ(error.path(), "wheels[2].radius");
        EXPECT_EQ(error.detail(), "expected a number, got \"big\"");
    }
    // Declared outside the try block, the context can be checked for leftovers after the throw.
    EXPECT_EQ(ctx.path(), "");
    // At the top of the document there is no field to name.
    try {
        ctx.fail("expected an object");
        FAIL() << "fail() returned";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "expected an object");
    }
}

}  // namespace
}  // namespace engine
