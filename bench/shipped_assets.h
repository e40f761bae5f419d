#pragma once

namespace sky {
class AssetDatabase;
namespace bench {

// The shipped assets with every type registered, loaded once for the whole program.
AssetDatabase& ShippedAssets();

}  // namespace bench
}  // namespace sky
