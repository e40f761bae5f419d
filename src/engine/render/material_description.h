#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/render/material.h"

namespace sky {

// Reads an authored material (assets/materials/*.json):
//   {"shader": "Lit",
//    "properties": {"_Color": "#ff8800", "_MainTex": "textures/noise", "_SkyExponent": 1.5},
//    "keywords": ["_EMISSION"], "renderQueue": 3000, "blend": "AlphaBlend",
//    "mainTextureScale": [1, 1], "mainTextureOffset": [0, 0]}
// Each property takes the kind its shader declares; a property or keyword the shader does not
// have is refused. Null when the document has faults (reported to ctx with JSON pointers).
std::shared_ptr<Material> LoadMaterialDescription(const nlohmann::json& doc, LoadContext& ctx);

}  // namespace sky
