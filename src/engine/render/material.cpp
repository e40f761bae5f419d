/*
 * Stores property overrides by name and answers reads from them first, falling back for colours
 * and floats to the default the shader declares. The shader is held by plain pointer and must
 * outlive the material. Textures are kept as shared pointers whichever overload stores them, so
 * the getters need not know who owns one. The loader at the end turns an authored id into the
 * shared material a renderer slot holds.
 */
#include "engine/render/material.h"

namespace sky {

Material::Material(const ShaderInfo& shader) : shader_(&shader) {}

// The base is built afresh, so the copy belongs to no shared_ptr until one takes it. Textures are
// copied as pointers and stay shared with the original. A member added to the class must be added
// to this list too, or copies would get its default value.
Material::Material(const Material& other)
    : std::enable_shared_from_this<Material>(),
      name(other.name),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      mainTextureScale_(other.mainTextureScale_),
      mainTextureOffset_(other.mainTextureOffset_),
      renderQueue_(other.renderQueue_),
      blend_(other.blend_),
      blendSet_(other.blendSet_) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  const ShaderInfo* shader = ShaderLibrary::Find(shaderName);
  return shader ? std::make_shared<Material>(*shader) : nullptr;
}

void Material::SetColor(std::string_view property, const Color& c) {
  // The map compares string_view directly, so overwriting a stored value builds no std::string;
  // only the first store of a name does.
  auto it = colors_.find(property);
  if (it != colors_.end()) it->second = c;
  else colors_.emplace(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  const ShaderProperty* p = shader_->Find(property);
  // A default counts only when the declared type matches: asking for the colour of a float
  // property gives kClear.
  return p && p->type == ShaderPropertyType::Color ? p->defaultColor : kClear;
}

void Material::SetFloat(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it != floats_.end()) it->second = v;
  else floats_.emplace(std::string(property), v);
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  if (it != floats_.end()) return it->second;
  const ShaderProperty* p = shader_->Find(property);
  return p && p->type == ShaderPropertyType::Float ? p->defaultFloat : 0.0f;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
  auto it = textures_.find(property);
  if (it != textures_.end()) it->second = std::move(texture);
  else textures_.emplace(std::string(property), std::move(texture));
}

void Material::SetTexture(std::string_view property, const Texture* texture) {
  std::shared_ptr<const Texture> shared = texture ? texture->weak_from_this().lock() : nullptr;
  // The empty deleter lets an unowned texture sit in the same map as owned ones without being
  // freed when the material drops it.
  if (texture && !shared) shared = std::shared_ptr<const Texture>(texture, [](const Texture*) {});
  SetTexture(property, std::move(shared));
}

const Texture* Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  // A texture stored as null reads the same as one never set; there is no shader default to fall
  // back on.
  return it == textures_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Texture> Material::GetTextureShared(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(std::string(keyword));
  if (it != keywords_.end()) keywords_.erase(it);
}

void FieldTraits<std::shared_ptr<Material>>::Load(std::shared_ptr<Material>& f, const nlohmann::json& v,
                                                  LoadContext& ctx) {
  // A value that yields no material empties the slot instead of leaving the previous one.
  // shared_from_this throws for a material no shared_ptr owns.
  auto* m = static_cast<const Material*>(reflect_detail::LoadResource(v, ctx, typeid(Material), "material"));
  // Loaded materials are owned by the asset database through a shared_ptr<Material>; the
  // const comes from the resource table, not from the material.
  f = m ? std::const_pointer_cast<Material>(m->shared_from_this()) : nullptr;
}

}  // namespace sky
