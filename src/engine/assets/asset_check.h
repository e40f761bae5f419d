#pragma once
#include <string>

namespace sky {

class AssetDatabase;

// Loads every asset of a folder and prints every fault; returns the process exit status
// (0 when the assets are sound).
int CheckAssets(AssetDatabase& db);

}  // namespace sky
