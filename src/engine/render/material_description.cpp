/*
 * Turns a JSON document into a Material, gathering as many faults as it can in one pass. A
 * document that is not an object, or has no known shader, ends the load at once, because
 * properties, keywords and defaults are checked against that shader. Later faults are only
 * reported and loading goes on; the error count taken near the start then decides whether the
 * material is returned. Scopes opened along the way give each message its place in the document.
 */
#include "engine/render/material_description.h"

#include <nlohmann/json.hpp>

namespace sky {
namespace {

std::string PropertyList(const ShaderInfo& shader) {
  std::string out;
  for (auto& p : shader.properties) out += (out.empty() ? "" : ", ") + p.name;
  return out.empty() ? "none" : out;
}

void LoadProperty(Material& m, const ShaderProperty& p, const nlohmann::json& v, LoadContext& ctx) {
  switch (p.type) {
    case ShaderPropertyType::Color: {
      Color c = p.defaultColor;
      // The error count tells whether this one value loaded, so a faulty colour is not stored even
      // though c already holds the default.
      int before = ctx.errorCount();
      reflect_detail::LoadColor(c, v, ctx);
      if (ctx.errorCount() == before) m.SetColor(p.name, c);
      break;
    }
    case ShaderPropertyType::Float: {
      double d = p.defaultFloat;
      int before = ctx.errorCount();
      reflect_detail::LoadDouble(d, v, ctx);
      if (ctx.errorCount() == before) m.SetFloat(p.name, float(d));
      break;
    }
    case ShaderPropertyType::Texture: {
      auto* t = static_cast<const Texture*>(reflect_detail::LoadResource(v, ctx, typeid(Texture), "texture"));
      // A null texture leaves the property unset; whether the whole material is refused depends on
      // the errors counted in ctx.
      if (t) m.SetTexture(p.name, t);
      break;
    }
  }
}

}  // namespace

std::shared_ptr<Material> LoadMaterialDescription(const nlohmann::json& doc, LoadContext& ctx) {
  if (!doc.is_object()) {
    ctx.Error("expected a material (an object with \"shader\"), got " + DescribeJson(doc));
    return nullptr;
  }
  // Taken before the key check, so a single unknown key is enough to refuse the material, while
  // errors already in ctx from earlier documents do not count.
  const int before = ctx.errorCount();
  static const char* kKeys[] = {"shader", "properties", "keywords", "renderQueue", "blend",
                                "mainTextureScale", "mainTextureOffset"};
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) ctx.Error("/" + it.key(), "unknown key \"" + it.key() + "\" for a material");
  }
  if (!doc.contains("shader") || !doc["shader"].is_string()) {
    ctx.Error("expected \"shader\": the name of a shader (" + ShaderLibrary::NameList() + ")");
    return nullptr;
  }
  const std::string shaderName = doc["shader"].get<std::string>();
  const ShaderInfo* shader = ShaderLibrary::Find(shaderName);
  if (!shader) {
    ctx.Error("/shader", "unknown shader \"" + shaderName + "\" (known: " + ShaderLibrary::NameList() + ")");
    return nullptr;
  }
  auto m = std::make_shared<Material>(*shader);

  if (doc.contains("properties")) {
    LoadContext::Scope s(ctx, "properties");
    const nlohmann::json& props = doc["properties"];
    if (!props.is_object()) {
      ctx.Error("expected an object of properties by name, got " + DescribeJson(props));
    } else {
      for (auto it = props.begin(); it != props.end(); ++it) {
        LoadContext::Scope sp(ctx, it.key());
        const ShaderProperty* p = shader->Find(it.key());
        if (!p) {
          ctx.Error("shader \"" + shaderName + "\" has no property \"" + it.key() + "\" (it has: " +
                    PropertyList(*shader) + ")");
          continue;
        }
        LoadProperty(*m, *p, it.value(), ctx);
      }
    }
  }
  if (doc.contains("keywords")) {
    LoadContext::Scope s(ctx, "keywords");
    std::vector<std::string> keywords;
    FieldTraits<std::vector<std::string>>::Load(keywords, doc["keywords"], ctx);
    for (size_t i = 0; i < keywords.size(); ++i) {
      if (shader->HasKeyword(keywords[i])) {
        m->EnableKeyword(keywords[i]);
      } else {
        // The index joins the path only for a failing keyword: the second entry is reported under
        // keywords, then 1.
        LoadContext::Scope sk(ctx, i);
        ctx.Error("shader \"" + shaderName + "\" has no keyword \"" + keywords[i] + "\"");
      }
    }
  }
  // Loads an optional top-level key into value and returns true only if the key is present and
  // added no errors. The setters below thus run only for authored values, and an absent key keeps
  // the material's fallback to its shader.
  auto field = [&](const char* key, auto& value) {
    if (!doc.contains(key)) return false;
    LoadContext::Scope s(ctx, key);
    int errors = ctx.errorCount();
    FieldTraits<std::decay_t<decltype(value)>>::Load(value, doc[key], ctx);
    return ctx.errorCount() == errors;
  };
  int queue = -1;
  if (field("renderQueue", queue)) m->SetRenderQueue(queue);
  BlendMode blend = shader->blend;
  if (field("blend", blend)) m->SetBlendMode(blend);
  glm::vec2 v(1);
  if (field("mainTextureScale", v)) m->SetMainTextureScale(v);
  // v is reused and may hold the scale just read, so it is reset to the offset's own default
  // first.
  v = glm::vec2(0);
  if (field("mainTextureOffset", v)) m->SetMainTextureOffset(v);
  if (ctx.errorCount() != before) return nullptr;
  return m;
}

}  // namespace sky
