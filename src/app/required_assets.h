#pragma once

namespace sky {

class AssetDatabase;

// The one list of the scenes and definitions the program cannot run without. The asset checker
// and the program's start both ask for them, so a folder that lacks one is refused by both.
void RequireGameAssets(AssetDatabase& db);

}  // namespace sky
