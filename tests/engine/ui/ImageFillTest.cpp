#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiFixture.h"

namespace engine::test {
namespace {

using ImageFill = UiFixture;

TEST_F(ImageFill, FillAmountIsClampedToZeroToOne) {
    struct Case {
        float set;
        float reads;
    };
    const std::vector<Case> cases = {
        {0.25f, 0.25f}, {0.0f, 0.0f},  {1.0f, 1.0f},
        {1.7f, 1.0f},   {-0.2f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
        {NAN, 0.0f},
    };
    auto* image = rt.scene().createObject("Bar").addComponent<Image>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        image->setFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.reads);
    }
}

// The fan's area in the unit square.
float fanArea(const std::vector<Vec2>& fan) {
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a = fan[i] - fan[0];
        const Vec2 b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST_F(ImageFill, FilledShapeCoversTheFilledShareFromItsOrigin) {
    auto* image = rt.scene().createObject("Bar").addComponent<Image>();
    image->imageType = ImageType::Filled;

    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = 1;  // from the right
    image->setFillAmount(0.3f);
    auto shape = image->filledShape();
    ASSERT_EQ(shape.size(), 4u);
    EXPECT_NEAR(shape[0].x, 0.7f, 1e-6f);
    EXPECT_NEAR(shape[2].x, 1.0f, 1e-6f);
    EXPECT_NEAR(fanArea(shape), 0.3f, 1e-5f);

    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = 0;  // from the bottom
    shape = image->filledShape();
    EXPECT_NEAR(shape[1].y, 0.3f, 1e-6f);
    EXPECT_NEAR(fanArea(shape), 0.3f, 1e-5f);

    // A radial fill from the top, clockwise: a quarter takes the top-right quarter.
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;
    // The sweep is by angle: at whole eighths the covered share equals the fill.
    for (const float fill : {0.125f, 0.25f, 0.5f, 0.875f, 1.0f}) {
        SCOPED_TRACE(fill);
        image->setFillAmount(fill);
        EXPECT_NEAR(fanArea(image->filledShape()), fill, 1e-4f);
    }
    // 0.6 of a turn clockwise from straight up ends 216 degrees on, pointing down-left.
    image->setFillAmount(0.6f);
    shape = image->filledShape();
    const Vec2 end = shape.back() - Vec2{0.5f};
    EXPECT_NEAR(std::atan2(end.y, end.x), glm::radians(-126.0f), 1e-4f);
    EXPECT_EQ(shape.size(), 5u);  // hub, start, the two right-hand corners, end
    image->setFillAmount(0.25f);
    shape = image->filledShape();
    for (std::size_t i = 1; i < shape.size(); ++i) {
        EXPECT_GE(shape[i].x, 0.5f - 1e-5f);
        EXPECT_GE(shape[i].y, 0.5f - 1e-5f);
    }
    image->fillClockwise = false;  // now the top-left quarter
    for (const Vec2& p : image->filledShape())
        EXPECT_LE(p.x, 0.5f + 1e-5f);

    image->setFillAmount(0.0f);
    EXPECT_TRUE(image->filledShape().empty());
    EXPECT_FALSE(image->hasVisibleContent());
    image->imageType = ImageType::Simple;  // a simple image ignores the fill
    EXPECT_NEAR(fanArea(image->filledShape()), 1.0f, 1e-6f);
    EXPECT_TRUE(image->hasVisibleContent());
}

}  // namespace
}  // namespace engine::test
