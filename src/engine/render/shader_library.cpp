/*
 * Builds the fixed table of shaders that materials can name, with their properties, defaults,
 * blending and queue. The table is made on first use and never changes, so the pointers that Find
 * hands out stay valid until program exit. Lookups are linear and match exact, case-sensitive
 * names, returning null or false when nothing fits.
 */
#include "engine/render/shader_library.h"

namespace sky {
namespace {

// The three helpers fill only the default that matches the property's type; the other default
// fields hold placeholders.
ShaderProperty ColorProp(std::string name, Color def) {
  return {std::move(name), ShaderPropertyType::Color, def, 0.0f, DefaultTexture::White};
}
ShaderProperty FloatProp(std::string name, float def) {
  return {std::move(name), ShaderPropertyType::Float, Color(0), def, DefaultTexture::White};
}
ShaderProperty TextureProp(std::string name, DefaultTexture def) {
  return {std::move(name), ShaderPropertyType::Texture, Color(0), 0.0f, def};
}

std::vector<ShaderInfo> MakeLibrary() {
  std::vector<ShaderInfo> lib;
  {
    ShaderInfo s;
    s.name = "Lit";
    s.fragmentStage = "lit";
    // The defaults are neutral: a white texture and white tint multiply by one, and the clear and
    // black colours add nothing.
    s.properties = {ColorProp("_Color", kWhite), TextureProp("_MainTex", DefaultTexture::White),
                    ColorProp("_ColorAdd", kClear), ColorProp("_EmissionColor", kBlack),
                    TextureProp("_EmissionMap", DefaultTexture::White)};
    // The lit stage adds emission only while this keyword is on, whatever the emission colour is.
    s.keywords = {"_EMISSION"};
    lib.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "Unlit";
    s.fragmentStage = "unlit";
    s.properties = {ColorProp("_Color", kWhite), TextureProp("_MainTex", DefaultTexture::White),
                    ColorProp("_ColorAdd", kClear)};
    lib.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "Sky";
    s.fragmentStage = "sky";
    // The alpha is left to ColorRGBA's default; the gradient stage reads only rgb and writes alpha
    // 1.
    s.properties = {ColorProp("_SkyColor1", ColorRGBA(0.30f, 0.60f, 0.95f)),
                    ColorProp("_SkyColor2", ColorRGBA(0.80f, 0.92f, 1.00f)),
                    ColorProp("_SkyColor3", ColorRGBA(0.55f, 0.70f, 0.80f)), FloatProp("_SkyExponent", 1.0f),
                    TextureProp("_MainTex", DefaultTexture::None)};
    s.renderQueue = kQueueBackground;
    s.cullBack = false;
    lib.push_back(s);
  }
  // Both particle shaders share one fragment stage and one set of properties, and differ only in
  // name and blend mode.
  for (BlendMode blend : {BlendMode::Additive, BlendMode::AlphaBlend}) {
    ShaderInfo s;
    s.name = blend == BlendMode::Additive ? "ParticlesAdditive" : "ParticlesAlpha";
    s.fragmentStage = "particle";
    s.properties = {ColorProp("_TintColor", kWhite), TextureProp("_MainTex", DefaultTexture::SoftDot)};
    s.blend = blend;
    s.renderQueue = kQueueTransparent;
    s.cullBack = false;
    lib.push_back(s);
  }
  {
    // Ribbons on the soft profile of textures/trail_soft, worked out in the stage instead of
    // fetched: under a software rasteriser the fetch is most of a ribbon pixel's cost.
    ShaderInfo s;
    s.name = "ParticlesSoftRibbon";
    s.fragmentStage = "trail_soft";
    // There is no texture property, since the stage computes its alpha from the v coordinate.
    s.properties = {ColorProp("_TintColor", kWhite)};
    s.blend = BlendMode::AlphaBlend;
    s.renderQueue = kQueueTransparent;
    s.cullBack = false;
    lib.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "UI";
    s.fragmentStage = "ui";
    s.properties = {ColorProp("_Color", kWhite), TextureProp("_MainTex", DefaultTexture::White)};
    s.blend = BlendMode::AlphaBlend;
    s.renderQueue = kQueueTransparent;
    s.cullBack = false;
    lib.push_back(s);
  }
  return lib;
}

}  // namespace

// The result points into this ShaderInfo's own list, so it must not outlive it or a change to that
// list.
const ShaderProperty* ShaderInfo::Find(std::string_view property) const {
  for (auto& p : properties)
    if (p.name == property) return &p;
  return nullptr;
}

bool ShaderInfo::HasKeyword(std::string_view keyword) const {
  for (auto& k : keywords)
    if (k == keyword) return true;
  return false;
}

const std::vector<ShaderInfo>& ShaderLibrary::All() {
  // Initialisation of a function-local static is thread-safe and runs once.
  static const std::vector<ShaderInfo> lib = MakeLibrary();
  return lib;
}

const ShaderInfo* ShaderLibrary::Find(std::string_view name) {
  for (auto& s : All())
    if (s.name == name) return &s;
  return nullptr;
}

std::string ShaderLibrary::NameList() {
  std::string out;
  // The separator goes before every name but the first, giving "Lit, Unlit, Sky" and so on in
  // table order.
  for (auto& s : All()) out += (out.empty() ? "" : ", ") + s.name;
  return out;
}

}  // namespace sky
