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
  // The pool has just made the instance, which may then wait inactive until it is first handed
  // out: the place to make room for what it needs in play, so that a first hand-out allocates
  // nothing.
  virtual void OnPoolCreate() {}
};

}  // namespace sky
