#pragma once

namespace sky {
class TypeRegistry;
// Effects, remote animator triggers, camera shakes and the delayed release.
void RegisterFxToolkitTypes(TypeRegistry& registry);
}  // namespace sky
