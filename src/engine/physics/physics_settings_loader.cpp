/*
 * Turns the physics settings document into layer names and a collision table. Load checks the top
 * level, ReadLayers fixes each name's number by its place in the list, and ReadCollisions uses
 * those numbers to build one bit row per layer. Faults are reported to the load context and
 * reading goes on where it can, so one load shows several of them.
 */
#include "engine/physics/physics_settings_loader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/layers.h"
#include "engine/physics/layer_matrix.h"
#include "engine/reflect/load_context.h"

namespace sky {
namespace {

using nlohmann::json;

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The layer names, or nothing when the list is unusable (the faults are reported).
bool ReadLayers(const json& list, LoadContext& ctx, std::vector<std::string>& names) {
  LoadContext::Scope s(ctx, "layers");
  if (!list.is_array()) {
    ctx.Error("expected a list of layer names, got " + DescribeJson(list));
    return false;
  }
  if (list.size() > size_t(Layers::kCount)) {
    ctx.Error("at most " + std::to_string(Layers::kCount) + " layers, got " + std::to_string(list.size()));
    return false;
  }
  // The context may already hold errors, such as an unknown top-level key, so success is judged by
  // whether the count grew here.
  const int before = ctx.errorCount();
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope item(ctx, i);
    const json& v = list[i];
    if (!v.is_string() || v.get<std::string>().empty()) {
      ctx.Error("expected a layer name, got " + DescribeJson(v));
      continue;
    }
    const std::string name = v.get<std::string>();
    if (i == 0 && name != "Default") ctx.Error("layer 0 must be \"Default\", got " + DescribeJson(v));
    else if (std::find(names.begin(), names.end(), name) != names.end()) ctx.Error("layer \"" + name + "\" is named twice");
    // A misplaced or repeated name is still kept, so later entries are checked against it; the
    // error already counted makes the whole list unusable.
    names.push_back(name);
  }
  if (list.empty()) ctx.Error("expected at least the layer \"Default\"");
  return ctx.errorCount() == before;
}

int LayerIndex(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : int(it - names.begin());
}

void ReadCollisions(const json& table, const std::vector<std::string>& names, LoadContext& ctx, uint32_t (&rows)[32]) {
  LoadContext::Scope s(ctx, "collisions");
  if (!table.is_object()) {
    ctx.Error("expected an object of layer name -> list of layer names, got " + DescribeJson(table));
    return;
  }
  // Shows the accepted names along with the bad value.
  auto unknown = [&](const json& v) {
    ctx.Error("unknown layer " + DescribeJson(v) + " (expected one of " + Join(names) + ")");
  };
  for (auto it = table.begin(); it != table.end(); ++it) {
    LoadContext::Scope row(ctx, it.key());
    const int a = LayerIndex(names, it.key());
    // Reading goes on after an unknown row name so that faults inside its list are reported too;
    // the a >= 0 test below keeps it from writing a row.
    if (a < 0) unknown(json(it.key()));
    const json& list = it.value();
    if (!list.is_array()) {
      ctx.Error("expected a list of layer names, got " + DescribeJson(list));
      continue;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Scope item(ctx, i);
      const int b = list[i].is_string() ? LayerIndex(names, list[i].get<std::string>()) : -1;
      if (b < 0) {
        unknown(list[i]);
        continue;
      }
      // With layers Default, Player, Ai, the entry "Player": ["Ai"] gives a = 1 and b = 2, so
      // rows[1] becomes 4. The mirrored bit is left to LayerMatrix::SetRows.
      if (a >= 0) rows[a] |= 1u << b;
    }
  }
}

}  // namespace

void PhysicsSettingsLoader::Load(AssetDatabase&, const std::string&, const json& doc, LoadContext& ctx) {
  if (!doc.is_object()) {
    ctx.Error("expected an object with \"layers\" and \"collisions\", got " + DescribeJson(doc));
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "layers" && it.key() != "collisions") {
      LoadContext::Scope s(ctx, it.key());
      ctx.Error("unknown key \"" + it.key() + "\" (expected \"layers\" or \"collisions\")");
    }
  // Checked first because operator[] on a const json needs the key to exist.
  if (!doc.contains("layers")) {
    ctx.Error("missing \"layers\": the list of layer names");
    return;
  }
  std::vector<std::string> names;
  if (!ReadLayers(doc["layers"], ctx, names)) return;
  // Templates name layers too, so the names go in even when the table below has faults.
  Layers::SetNames(names);
  // Starts with no pair colliding, so a document without "collisions" turns every pair off.
  uint32_t rows[32] = {};
  const int before = ctx.errorCount();
  if (doc.contains("collisions")) ReadCollisions(doc["collisions"], names, ctx, rows);
  // A fault in the table leaves the previous matrix whole rather than loading half of the new one.
  if (ctx.errorCount() == before) LayerMatrix::SetRows(rows);
}

}  // namespace sky
