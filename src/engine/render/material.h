#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture.h"

namespace sky {

// A shader of the library plus named colours, floats, textures and keywords. Materials are
// shared: renderers hold them by shared_ptr, so recolouring one in place changes every
// renderer that uses it. Setting a property the shader does not declare stores it anyway
// (HasProperty tells whether the shader reads it); it is never an error.
class Material : public std::enable_shared_from_this<Material> {
 public:
  static constexpr const char* kResourceKind = "material";

  explicit Material(const ShaderInfo& shader);
  // A copy with the same shader, values and keywords (what `renderer.material()` makes).
  Material(const Material& other);
  Material& operator=(const Material&) = delete;
  // Null when the library has no shader of that name.
  static std::shared_ptr<Material> Create(std::string_view shaderName);

  std::string name;

  const ShaderInfo& shader() const { return *shader_; }
  void SetShader(const ShaderInfo& shader) { shader_ = &shader; }

  // True when the shader declares the property (whatever has been stored).
  bool HasProperty(std::string_view property) const { return shader_->Find(property) != nullptr; }

  void SetColor(std::string_view property, const Color& c);
  // The stored colour, else the shader's default, else transparent black.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  // Materials share textures. A texture not owned by a shared_ptr is referenced, not owned:
  // it must outlive the material.
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
  void SetTexture(std::string_view property, const Texture* texture);
  void SetTexture(std::string_view property, std::nullptr_t) { SetTexture(property, std::shared_ptr<const Texture>()); }
  const Texture* GetTexture(std::string_view property) const;
  std::shared_ptr<const Texture> GetTextureShared(std::string_view property) const;

  // The main colour ("_Color") and main texture ("_MainTex") with its scale and offset.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  const Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<const Texture> t) { SetTexture("_MainTex", std::move(t)); }
  glm::vec2 mainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(glm::vec2 s) { mainTextureScale_ = s; }
  glm::vec2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(glm::vec2 o) { mainTextureOffset_ = o; }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) > 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  // The shader's queue and blending unless set here (SetRenderQueue(-1) goes back to it).
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  BlendMode blendMode() const { return blendSet_ ? blend_ : shader_->blend; }
  void SetBlendMode(BlendMode blend) {
    blend_ = blend;
    blendSet_ = true;
  }

 private:
  const ShaderInfo* shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
  std::set<std::string> keywords_;
  glm::vec2 mainTextureScale_{1, 1};
  glm::vec2 mainTextureOffset_{0, 0};
  int renderQueue_ = -1;
  BlendMode blend_ = BlendMode::Opaque;
  bool blendSet_ = false;
};

// Renderers' material slots are authored as material ids ("materials/plane_body") and hold the
// shared material itself, so clones of a template share it.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
  static std::string Describe() { return "the id of a material"; }
  static void Load(std::shared_ptr<Material>& f, const nlohmann::json& v, LoadContext& ctx);
  static void Save(const std::shared_ptr<Material>& f, nlohmann::json& out, const SaveContext& ctx) {
    reflect_detail::SaveDefinition(f.get(), out, ctx);
  }
  static constexpr bool kHasRefs = false;
};

}  // namespace sky
