#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

class Texture;

// How a surface is drawn: a shader name, the shader keywords that are on, and named colour,
// float and texture properties (textures with an offset and a scale). Materials are shared
// assets; a renderer makes its own copy when one object needs to differ from the others.
class Material {
  public:
    explicit Material(std::string shader = "Standard");

    std::string name;

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

    // Properties by id (ShaderProperty::toId) or by name.
    void setColor(int id, const Color& color) { colors_[id] = color; }
    void setColor(std::string_view name, const Color& color);
    Color getColor(int id) const;  // black when unset
    Color getColor(std::string_view name) const;
    bool hasColor(int id) const { return colors_.count(id) > 0; }

    void setFloat(int id, float value) { floats_[id] = value; }
    void setFloat(std::string_view name, float value);
    float getFloat(int id) const;  // 0 when unset
    float getFloat(std::string_view name) const;

    void setTexture(int id, std::shared_ptr<Texture> texture);
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(int id) const;
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    void setTextureOffset(int id, Vec2 offset) { slot(id).offset = offset; }
    void setTextureOffset(std::string_view name, Vec2 offset);
    Vec2 getTextureOffset(int id) const;
    Vec2 getTextureOffset(std::string_view name) const;
    void setTextureScale(int id, Vec2 scale) { slot(id).scale = scale; }
    void setTextureScale(std::string_view name, Vec2 scale);
    Vec2 getTextureScale(int id) const;
    Vec2 getTextureScale(std::string_view name) const;

    // Everything that is set, by property id, for writing a material out or drawing it.
    const std::map<int, Color>& colors() const { return colors_; }
    const std::map<int, float>& floats() const { return floats_; }
    // Ids with a texture, an offset or a scale set.
    std::vector<int> textureIds() const;

    // "_Color", the main tint.
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& color) { setColor("_Color", color); }

  private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
    };
    TextureSlot& slot(int id) { return textures_[id]; }

    std::string shader_;
    std::set<std::string, std::less<>> keywords_;
    std::map<int, Color> colors_;
    std::map<int, float> floats_;
    std::map<int, TextureSlot> textures_;
};

}  // namespace engine
