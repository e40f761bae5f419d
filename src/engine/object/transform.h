#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/object/component.h"

namespace sky {

// Position, rotation and scale of a game object relative to its parent. World values are
// cached and recomputed lazily after a change anywhere above.
class alignas(64) Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_[size_t(i)]; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* Find(std::string_view path) const;  // "A/B/C" below this transform
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  Transform* root();

  void SetParent(Transform* parent, bool worldPositionStays = true);
  // A container whose children come and go by the thousand (the run's objects, a pool's free
  // instances) can give up their order: a child then leaves in constant time, the last child
  // taking its place. Children keep their order by default.
  void SetChildOrderKept(bool kept);
  bool childOrderKept() const { return !unorderedChildren_; }
  // Room for `count` children, for a parent that will take several without growing its list then.
  void ReserveChildren(int count) { children_.reserve(size_t(count > 0 ? count : 0)); }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void SetForward(const glm::vec3& forward);
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});
  void Translate(const glm::vec3& delta, bool relativeToSelf = true);
  void Rotate(const glm::vec3& eulerDegrees, bool relativeToSelf = true);

  // True without a parent, or when the parent's world matrix is exactly the identity: the
  // world values are then the local ones.
  bool ParentIsIdentity() const;

  // A stamp taken from one clock shared by every transform: a change to this transform or any
  // above it (its local values, its parent). A reader that kept the clock's reading from when it
  // last looked (ChangeClock()) knows nothing moved while the stamp is not past that reading.
  // Changes push their stamp down the hierarchy, so reading it walks nothing; they push it only
  // towards transforms somebody reads, so a reader first calls WatchChanges() on its transform.
  uint64_t ChainChangeStamp() const { return chainChangedAt_; }
  // Declares a reader of this transform's stamp: from now on every change at or above it
  // reaches its stamp, wherever it moves in the hierarchy. The stamp is renewed, so the reader
  // sees a change on its first look. It stays watched for its life.
  void WatchChanges();
  bool changesWatched() const { return watched_; }
  // For a reader going through many transforms: starts loading the stamp ahead of its read.
  void PrefetchChainChangeStamp() const { __builtin_prefetch(&chainChangedAt_); }
  static uint64_t ChangeClock() {
    readAt_ = changeClock_;
    return changeClock_;
  }

  const glm::mat4& localToWorldMatrix() const;
  // Kept until the transform (or one above it) changes: placing children of a container that
  // stays put costs no inversion each time.
  const glm::mat4& worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
  glm::vec3 TransformVector(const glm::vec3& v) const;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void Stamp() { StampChain(++changeClock_); }
  void StampChain(uint64_t at);
  void MarkChanged() {
    Stamp();
    MarkDirty();
  }
  void MarkDirtyForce() {
    dirty_ = false;
    MarkDirty();
  }
  void DetachFromParent();
  void AttachTo(Transform* parent);
  void MarkWatchedUp();

  // What a step reads and writes of a moving transform (its flags, local position and
  // rotation, stamp and parent) fills the rest of the object's second cache line (bytes 64-127,
  // with the component's own flags and tail padding): the object starts on a line, so moving a
  // shot and reading where it is touch that one line of it. Scale, children and the matrices
  // come after.
  mutable bool dirty_ = true;
  mutable bool worldIdentity_ = true;  // world_ is exactly the identity (valid when clean)
  // A reader of the stamp is at or below this transform; a child of it is watched. Neither is
  // cleared when the reader goes (that costs only a stamp pushed for nobody), and a watched
  // transform's parent is always watched itself.
  bool watched_ = false;
  bool watchedChild_ = false;
  mutable bool inverseValid_ = false;
  bool unorderedChildren_ = false;
  glm::vec3 localPosition_{0};
  // The stamp of a change here or above, newer than every reading taken before that change
  // (kept so only while watched).
  uint64_t chainChangedAt_ = 0;
  Transform* parent_ = nullptr;
  glm::quat localRotation_{1, 0, 0, 0};
  int slot_ = -1;  // index in the parent's children when the parent keeps no order
  glm::vec3 localScale_{1};
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable glm::mat4 inverse_{1};  // of world_, made on first use after a change
  static inline uint64_t changeClock_ = 0;  // transforms live on the main thread only
  static inline uint64_t readAt_ = 0;       // the clock's latest reading
};

}  // namespace sky
