#pragma once

namespace engine {
class Texture;
}

namespace paint {

// Copies the texels of one texture into another of any size: a straight copy when the sizes
// match, otherwise bilinear filtering between texel centres (edges clamped), so an authored
// dirt mask keeps its shape at the paint texture's resolution.
class MaskResampler {
  public:
    static void resample(const engine::Texture& from, engine::Texture& to);
};

}  // namespace paint
