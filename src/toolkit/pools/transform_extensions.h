#pragma once

namespace sky {

class Transform;

// Empties a container, pool-aware: pooled instances go back to their pools (the container
// itself too, when it is one in use), other children are deactivated and destroyed.
void ClearChildren(Transform& transform);

}  // namespace sky
