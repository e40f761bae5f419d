#pragma once

namespace sky {

// Implemented by components of a pooled instance that must react to being handed out or
// returned. OnReset replaces creation-time initialisation, since a reused instance is not
// created again.
class PooledObjectListener {
 public:
  virtual ~PooledObjectListener() = default;
  // The instance has just gone back to its pool.
  virtual void OnRelease() = 0;
  // The instance has just been handed out, first creation or reuse.
  virtual void OnReset() = 0;
};

}  // namespace sky
