/*
 * Stores a material's keywords and properties. Properties are kept in maps keyed by integer id,
 * and the overloads taking a name convert it with ShaderProperty::toId and forward to the id
 * versions. Getters look up without inserting, so reading an unset property returns a default and
 * leaves the material unchanged. Texture, offset and scale share one slot per id, and setting any
 * of them creates the slot.
 */
#include "engine/render/Material.h"

#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::string shader) : shader_(std::move(shader)) {}

void Material::enableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}

void Material::disableKeyword(std::string_view keyword) {
    // The set's transparent comparison lets find take the string_view without building a string.
    // Disabling a keyword that is not on does nothing.
    if (auto it = keywords_.find(keyword); it != keywords_.end())
        keywords_.erase(it);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

void Material::setColor(std::string_view name, const Color& color) {
    setColor(ShaderProperty::toId(name), color);
}

Color Material::getColor(int id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::black() : it->second;
}

Color Material::getColor(std::string_view name) const {
    return getColor(ShaderProperty::toId(name));
}

void Material::setFloat(std::string_view name, float value) {
    setFloat(ShaderProperty::toId(name), value);
}

float Material::getFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

float Material::getFloat(std::string_view name) const {
    return getFloat(ShaderProperty::toId(name));
}

void Material::setTexture(int id, std::shared_ptr<Texture> texture) {
    // Passing null clears the texture but keeps the slot with its offset and scale, so the id
    // still appears in textureIds().
    slot(id).texture = std::move(texture);
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    setTexture(ShaderProperty::toId(name), std::move(texture));
}

std::shared_ptr<Texture> Material::getTexture(int id) const {
    auto it = textures_.find(id);
    // Null can mean no slot at all, or a slot that holds only an offset or a scale.
    return it == textures_.end() ? nullptr : it->second.texture;
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    return getTexture(ShaderProperty::toId(name));
}

void Material::setTextureOffset(std::string_view name, Vec2 offset) {
    setTextureOffset(ShaderProperty::toId(name), offset);
}

Vec2 Material::getTextureOffset(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? Vec2{0.0f} : it->second.offset;
}

Vec2 Material::getTextureOffset(std::string_view name) const {
    return getTextureOffset(ShaderProperty::toId(name));
}

void Material::setTextureScale(std::string_view name, Vec2 scale) {
    setTextureScale(ShaderProperty::toId(name), scale);
}

Vec2 Material::getTextureScale(std::string_view name) const {
    return getTextureScale(ShaderProperty::toId(name));
}

std::vector<int> Material::textureIds() const {
    std::vector<int> ids;
    // The map is ordered, so ids come out ascending and without duplicates.
    for (const auto& [id, slot] : textures_)
        ids.push_back(id);
    return ids;
}

Vec2 Material::getTextureScale(int id) const {
    auto it = textures_.find(id);
    // Matches the default in TextureSlot, so the answer is the same whether the slot is missing or
    // was created by another setter. Keep the two equal.
    return it == textures_.end() ? Vec2{1.0f} : it->second.scale;
}

}  // namespace engine
