#include "app/window/SunShadowPlacement.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app::window {

SunShadowPlacement SunShadowPlacement::around(const engine::Vec3& towardsSun,
                                              const engine::Vec3& eye, int size) {
    const engine::Vec3 up =
        std::abs(towardsSun.y) > 0.99f ? engine::Vec3{0, 0, 1} : engine::Vec3{0, 1, 0};
    const engine::Mat4 view = glm::lookAt(engine::Vec3{0.0f}, -towardsSun, up);
    const engine::Vec3 e = engine::Vec3(view * engine::Vec4(eye, 1.0f));
    SunShadowPlacement p;
    // The step is a whole number of texels at every map size used (a power of two), so a
    // placement's texels line up with the next one's.
    p.cell = glm::round(e / kStep) * kStep;
    p.texelMetres = 2.0f * kHalfSide / static_cast<float>(std::max(size, 1));
    // In depth the box reaches from behind the camera's cell towards the sun.
    const float z = p.cell.z;
    const engine::Mat4 projection =
        glm::ortho(p.cell.x - kHalfSide, p.cell.x + kHalfSide, p.cell.y - kHalfSide,
                   p.cell.y + kHalfSide, -z - kHalfSide - kCasterReach, -z + kHalfSide);
    p.viewProj = projection * view;
    return p;
}

}  // namespace app::window
