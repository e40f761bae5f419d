#include "engine/object/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/log.h"
#include "engine/math/quaternion_math.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace sky {

void Transform::StampChain(uint64_t at) {
  // Readers only ask whether anything changed since their reading. A transform already showing
  // a change since the latest reading has shown it to its watched descendants too (every push
  // goes all the way down, a newly attached or newly watched transform is stamped itself), so a
  // transform moved several times between readings pushes once. Nobody reads below a transform
  // without a watched child: a moving shot, whose collider is on its root, stamps itself only.
  const bool shown = chainChangedAt_ > readAt_;
  chainChangedAt_ = at;
  if (shown || !watchedChild_) return;
  for (Transform* c : children_)
    if (c->watched_) c->StampChain(at);
}

void Transform::WatchChanges() {
  MarkWatchedUp();
  Stamp();
}

void Transform::MarkWatchedUp() {
  // A transform nobody watched was left out of the pushes: its stamp is renewed as it joins
  // (none of its children is watched yet but the one the walk came from, stamped the same).
  uint64_t at = 0;
  for (Transform* t = this; !t->watched_; t = t->parent_) {
    if (at == 0) at = ++changeClock_;
    t->watched_ = true;
    t->chainChangedAt_ = at;
    if (!t->parent_) return;
    t->parent_->watchedChild_ = true;
  }
}

void Transform::MarkDirty() {
  // A clean transform implies clean ancestors, so a dirty one has only dirty descendants.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // T * R * S built in place (the same numbers as multiplying the three out).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0), glm::vec4(r[1] * localScale_.y, 0),
                    glm::vec4(r[2] * localScale_.z, 0), glm::vec4(localPosition_, 1));
    // Containers left at the origin are the parents of most moving objects: under one, the
    // product is the local matrix itself (up to the sign of a zero), so it is not worked out.
    if (!ParentIsIdentity()) {
      world_ = parent_->world_ * local;
      worldRotation_ = parent_->worldRotation_ * localRotation_;
      worldIdentity_ = false;
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
      worldIdentity_ = localPosition_ == glm::vec3(0) && localRotation_ == glm::quat(1, 0, 0, 0) &&
                       localScale_ == glm::vec3(1);
    }
    dirty_ = false;
    inverseValid_ = false;
  }
  return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  const glm::mat4& world = localToWorldMatrix();
  if (!inverseValid_) {
    inverse_ = glm::inverse(world);
    inverseValid_ = true;
  }
  return inverse_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkChanged();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkChanged();
}
glm::vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(Euler(d)); }

// Under a parent at the origin (or none) the world values are the local ones, exactly: a
// moved shot is placed and read without its matrix being rebuilt.
glm::vec3 Transform::position() const {
  if (ParentIsIdentity()) return localPosition_;
  return glm::vec3(localToWorldMatrix()[3]);
}
glm::quat Transform::rotation() const {
  if (ParentIsIdentity()) return localRotation_;
  localToWorldMatrix();
  return worldRotation_;
}
glm::vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

bool Transform::ParentIsIdentity() const {
  if (!parent_) return true;
  parent_->localToWorldMatrix();
  return parent_->worldIdentity_;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(ParentIsIdentity() ? p : parent_->InverseTransformPoint(p));
}
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(ParentIsIdentity() ? q : glm::inverse(parent_->rotation()) * q);
}
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Euler(d)); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}
void Transform::SetForward(const glm::vec3& f) { SetRotation(LookRotation(f, {0, 1, 0})); }
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 d = target - position();
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(LookRotation(d, worldUp));
}
void Transform::Translate(const glm::vec3& delta, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}
void Transform::Rotate(const glm::vec3& euler, bool relativeToSelf) {
  glm::quat r = Euler(euler);
  if (relativeToSelf) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * rotation());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world().roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
  if (parent_ && parent_->unorderedChildren_) parent_->SetChildOrderKept(false);  // slots moved
}

void Transform::SetChildOrderKept(bool kept) {
  unorderedChildren_ = !kept;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = kept ? -1 : int(i);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::DetachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    if (parent_->unorderedChildren_ && slot_ >= 0 && size_t(slot_) < list.size() && list[size_t(slot_)] == this) {
      list[size_t(slot_)] = list.back();
      list[size_t(slot_)]->slot_ = slot_;
      list.pop_back();
    } else if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) {
      list.erase(it);  // a child is listed once: stop at it
    }
    slot_ = -1;
    parent_ = nullptr;
  } else {
    world().RemoveRoot(this);
  }
}

void Transform::AttachTo(Transform* parent) {
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    slot_ = parent->unorderedChildren_ ? int(parent->children_.size()) - 1 : -1;
    // Changes of the new parents must reach the readers that came along.
    if (watched_) {
      parent->watchedChild_ = true;
      parent->MarkWatchedUp();
    }
  } else {
    world().AddRoot(this);
  }
  Stamp();
  MarkDirtyForce();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot make \"" + gameObject().name() + "\" a child of its own descendant");
    return;
  }
  if (parent && &parent->world() != &world()) {
    Log::Error("Cannot parent \"" + gameObject().name() + "\" under an object of another world");
    return;
  }
  if (!worldPositionStays) {
    // The local values stay as they are: no world values to keep (pools move instances in and
    // out of their containers so all the time).
    DetachFromParent();
    AttachTo(parent);
    gameObject().OnParentChanged();
    return;
  }
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  DetachFromParent();
  AttachTo(parent);
  SetPosition(pos);
  SetRotation(rot);
  glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1);
  SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                 ps.z != 0 ? scale.z / ps.z : scale.z});
  gameObject().OnParentChanged();
}

}  // namespace sky
