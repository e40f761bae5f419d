#include "engine/physics/grid_broadphase.h"

#include <algorithm>

namespace sky {
namespace {
// Cell coordinates stay within +-2^24 (67 million units at the default size).
constexpr float kCellLimit = float(1 << 24);
// A box over this many cells is checked against everything instead of being listed.
constexpr int64_t kMostCells = 64;

int CellCoord(float v, float inverse) {
  float c = v * inverse;
  if (!(c >= -kCellLimit)) return -int(kCellLimit);  // NaN too
  if (c > kCellLimit) return int(kCellLimit);
  const int i = int(c);
  return c < float(i) ? i - 1 : i;  // floor, without a library call
}

size_t Slot(uint64_t key, size_t capacity) {
  return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
}
}  // namespace

GridBroadphase::GridBroadphase(float cellSize) : inverseCell_(1 / cellSize) { Rehash(1024); }

GridBroadphase::~GridBroadphase() {
  for (Proxy* p : proxies_) delete p;
}

GridBroadphase::Range GridBroadphase::RangeOf(const btVector3& min, const btVector3& max) const {
  Range r;
  r.lo[0] = CellCoord(min.x(), inverseCell_);
  r.hi[0] = std::max(r.lo[0], CellCoord(max.x(), inverseCell_));
  r.lo[1] = CellCoord(min.z(), inverseCell_);
  r.hi[1] = std::max(r.lo[1], CellCoord(max.z(), inverseCell_));
  return r;
}

size_t GridBroadphase::FindSlot(uint64_t key) const {
  const size_t mask = table_.size() - 1;
  for (size_t i = Slot(key, table_.size());; i = (i + 1) & mask) {
    const int ci = table_[i];
    if (ci < 0 || cells_[size_t(ci)].key == key) return i;
  }
}

void GridBroadphase::Rehash(size_t capacity) {
  table_.assign(capacity, -1);
  for (int ci : occupied_) table_[FindSlot(cells_[size_t(ci)].key)] = ci;
}

int GridBroadphase::MakeCell(int x, int z) {
  const uint64_t key = KeyOf(x, z);
  size_t slot = FindSlot(key);
  if (table_[slot] >= 0) return table_[slot];
  if ((occupied_.size() + 1) * 2 > table_.size()) {
    Rehash(table_.size() * 2);
    slot = FindSlot(key);
  }
  int ci;
  if (!freeCells_.empty()) {
    ci = freeCells_.back();
    freeCells_.pop_back();
  } else {
    ci = int(cells_.size());
    cells_.emplace_back();
    // Cells are recycled with their lists, so a list grows only when it first meets a crowd;
    // room for a swarm of shots from the start spares the busy steps those growths.
    cells_.back().members.reserve(64);
    if (changed_.size() < cells_.capacity()) {
      changed_.resize(cells_.capacity());
      touching_.resize(cells_.capacity());
    }
  }
  Cell& c = cells_[size_t(ci)];
  c.key = key;
  c.x = x;
  c.z = z;
  c.occupiedAt = int(occupied_.size());
  occupied_.push_back(ci);
  table_[slot] = ci;
  return ci;
}

void GridBroadphase::DropCell(int ci) {
  // An empty cell leaves the table at once (keeping its list's memory for the next cell),
  // which keeps a scrolling world bounded. Linear probing: later entries of the run move
  // back into the hole unless their home slot lies after it.
  Cell& c = cells_[size_t(ci)];
  const int last = occupied_.back();
  occupied_[size_t(c.occupiedAt)] = last;
  cells_[size_t(last)].occupiedAt = c.occupiedAt;
  occupied_.pop_back();
  c.occupiedAt = -1;
  freeCells_.push_back(ci);
  const size_t mask = table_.size() - 1;
  size_t hole = FindSlot(c.key);
  for (size_t i = (hole + 1) & mask; table_[i] >= 0; i = (i + 1) & mask) {
    const size_t home = Slot(cells_[size_t(table_[i])].key, table_.size());
    const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
    if (stays) continue;
    table_[hole] = table_[i];
    hole = i;
  }
  table_[hole] = -1;
}

void GridBroadphase::Join(Proxy& p, int x, int z) {
  const int ci = MakeCell(x, z);
  MarkChanged(ci);
  auto& members = cells_[size_t(ci)].members;
  if (p.spots >= 0 && p.spots < Proxy::kSpots) {
    p.spotCell[p.spots] = ci;
    p.spotAt[p.spots++] = int(members.size());
  } else {
    p.spots = -1;
  }
  if (members.size() == members.capacity()) {
    MakeRoom(members);
  }
  members.push_back({&p, p.m_collisionFilterGroup, p.m_collisionFilterMask});
}

void GridBroadphase::MakeRoom(std::vector<Member>& members) {
  // A recycled cell meeting a crowd trades lists with a cell whose list has held a bigger
  // crowd and whose members now fit in this one (the smallest such, leaving the biggest for
  // the biggest crowds): crowds move from cell to cell, and their lists move with them
  // instead of growing anew. Both cells keep their members in their order.
  std::vector<Member>* roomier = nullptr;
  for (Cell& c : cells_) {
    std::vector<Member>& list = c.members;
    if (list.capacity() > members.size() && list.size() <= members.capacity() &&
        (!roomier || list.capacity() < roomier->capacity()))
      roomier = &list;
  }
  if (roomier) {
    members.swap(*roomier);
    // `members` now holds the other cell's few, `roomier` this cell's crowd: trade them back.
    const size_t few = members.size();
    std::swap_ranges(members.begin(), members.end(), roomier->begin());
    members.insert(members.end(), roomier->begin() + std::ptrdiff_t(few), roomier->end());
    roomier->erase(roomier->begin() + std::ptrdiff_t(few), roomier->end());
    return;
  }
  // None: it grows at once to the most any cell has needed, so the lists reach their working
  // size after a few growths, not one per cell and crowd.
  mostMembers_ = std::max(mostMembers_, members.capacity() * 2);
  members.reserve(mostMembers_);
  // The pair search sorts a cell's members into a scratch list of the same length.
  byClass_.reserve(mostMembers_);
  classOf_.reserve(mostMembers_);
}

void GridBroadphase::Leave(Proxy& p, int x, int z) {
  const int ci = FindCell(KeyOf(x, z));
  MarkChanged(ci);
  auto& m = cells_[size_t(ci)].members;
  size_t i = m.size();
  if (int* at = p.SpotIn(ci)) {
    i = size_t(*at);
    // The spot goes: the proxy's last one takes its place.
    const int k = int(at - p.spotAt);
    --p.spots;
    p.spotCell[k] = p.spotCell[p.spots];
    p.spotAt[k] = p.spotAt[p.spots];
  } else {
    for (i = 0; i < m.size() && m[i].proxy != &p; ++i) {
    }
  }
  if (i < m.size()) {
    m[i] = m.back();
    m.pop_back();
    if (i < m.size())
      if (int* at = m[i].proxy->SpotIn(ci)) *at = int(i);
  }
  if (m.empty()) DropCell(ci);
}

void GridBroadphase::SetRange(Proxy& p, const Range& r) {
  p.range = r;
  p.edges[0] = float(r.lo[0]);
  p.edges[1] = float(r.hi[0]);
  p.edges[2] = float(r.lo[1]);
  p.edges[3] = float(r.hi[1]);
}

void GridBroadphase::List(Proxy& p) {
  p.listed = true;
  SetRange(p, RangeOf(p.m_aabbMin, p.m_aabbMax));
  p.big = p.range.Count() > kMostCells;
  if (p.big) {
    big_.push_back(&p);
    return;
  }
  for (int x = p.range.lo[0]; x <= p.range.hi[0]; ++x)
    for (int z = p.range.lo[1]; z <= p.range.hi[1]; ++z) Join(p, x, z);
}

void GridBroadphase::Unlist(Proxy& p) {
  if (!p.listed) return;
  p.listed = false;
  if (p.big) {
    big_.erase(std::find(big_.begin(), big_.end(), &p));
    return;
  }
  for (int x = p.range.lo[0]; x <= p.range.hi[0]; ++x)
    for (int z = p.range.lo[1]; z <= p.range.hi[1]; ++z) Leave(p, x, z);
  p.spots = 0;  // in no cell: its spots are known again
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                               int group, int mask, btDispatcher*) {
  auto* p = new Proxy(aabbMin, aabbMax, userPtr, group, mask);
  p->m_uniqueId = nextId_++;
  p->index = int(proxies_.size());
  proxies_.push_back(p);
  if (group != 0) List(*p);
  return p;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto* p = static_cast<Proxy*>(proxy);
  pairs_.removeOverlappingPairsContainingProxy(p, dispatcher);
  Unlist(*p);
  proxies_[size_t(p->index)] = proxies_.back();
  proxies_[size_t(p->index)]->index = p->index;
  proxies_.pop_back();
  delete p;
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
  Place(*static_cast<Proxy*>(proxy), aabbMin, aabbMax);
}

void GridBroadphase::MoveSphere(btBroadphaseProxy* proxy, const btVector3& center) {
  auto* p = static_cast<Proxy*>(proxy);
  p->center = center;
  const btScalar r = p->radius + gContactBreakingThreshold;
  const btVector3 extent(r, r, r);
  Place(*p, center - extent, center + extent);
}

inline void GridBroadphase::Place(Proxy& p, const btVector3& aabbMin, const btVector3& aabbMax) {
  p.m_aabbMin = aabbMin;
  p.m_aabbMax = aabbMax;
  if (!p.listed) return;
  // Most moves stay within the same cells: the same floor as RangeOf, as comparisons.
  const float t[4] = {aabbMin.x() * inverseCell_, aabbMax.x() * inverseCell_, aabbMin.z() * inverseCell_,
                      aabbMax.z() * inverseCell_};
  const float* e = p.edges;
  const bool sameCells = t[0] >= e[0] && t[0] < e[0] + 1 && t[1] >= e[1] && t[1] < e[1] + 1 && t[2] >= e[2] &&
                         t[2] < e[2] + 1 && t[3] >= e[3] && t[3] < e[3] + 1;
  MarkCellsChanged(p);  // the cells it stays in; those it leaves or enters are marked on the way
  if (!sameCells) Move(p);
}

inline void GridBroadphase::MarkChanged(int ci) {
  Cell& c = cells_[size_t(ci)];
  if (c.changed) return;
  c.changed = true;
  changed_[changedCount_++] = ci;
}

void GridBroadphase::MarkCellsChanged(Proxy& p) {
  if (p.big) return;  // paired with everything at every pass
  if (p.spots >= 0) {
    for (int k = 0; k < p.spots; ++k) MarkChanged(p.spotCell[k]);
    return;
  }
  for (int x = p.range.lo[0]; x <= p.range.hi[0]; ++x)
    for (int z = p.range.lo[1]; z <= p.range.hi[1]; ++z) MarkChanged(FindCell(KeyOf(x, z)));
}

void GridBroadphase::Move(Proxy& p) {
  const Range now = RangeOf(p.m_aabbMin, p.m_aabbMax);
  if (now == p.range) return;
  if (p.big || now.Count() > kMostCells) {
    Unlist(p);
    List(p);
    return;
  }
  // Only the cells it leaves and the cells it enters change.
  const Range was = p.range;
  for (int x = was.lo[0]; x <= was.hi[0]; ++x)
    for (int z = was.lo[1]; z <= was.hi[1]; ++z)
      if (!now.Contains(x, z)) Leave(p, x, z);
  for (int x = now.lo[0]; x <= now.hi[0]; ++x)
    for (int z = now.lo[1]; z <= now.hi[1]; ++z)
      if (!was.Contains(x, z)) Join(p, x, z);
  SetRange(p, now);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::FilterChanged(btBroadphaseProxy* proxy) {
  auto* p = static_cast<Proxy*>(proxy);
  Unlist(*p);
  if (p->m_collisionFilterGroup != 0) List(*p);
}

void GridBroadphase::TryPair(const Cell& c, Proxy* a, Proxy* b) {
  // Most pairs in a crowded cell are apart, and that test stays in the loops (inlined); two
  // proxies sharing several cells meet in each, and only the lowest shared one counts.
  if (!BoxesMeet(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) return;
  // One of them in this cell alone (most are) makes it the lowest they share, and its range,
  // on another cache line than the rest, need not be read.
  if (a->spots != 1 && b->spots != 1 &&
      (std::max(a->range.lo[0], b->range.lo[0]) != c.x || std::max(a->range.lo[1], b->range.lo[1]) != c.z))
    return;
  if (sphereTouches_ && a->sphere && b->sphere) {
    TouchSpheres(a, b);
    return;
  }
  pairs_.addOverlappingPair(a, b);
}

void GridBroadphase::SetSphere(btBroadphaseProxy* proxy, int user, const btVector3& center, btScalar radius) {
  auto* p = static_cast<Proxy*>(proxy);
  // A shape that turns into a sphere, or a sphere of another size, may keep its box: its cells
  // are tried again all the same, since the pair cache holds no pair of two spheres.
  if (p->listed && (p->sphere != (radius >= 0) || p->radius != radius)) MarkCellsChanged(*p);
  p->sphere = radius >= 0;
  p->user = user;
  p->radius = radius;
  p->center = center;
}

void GridBroadphase::TouchSpheres(const Proxy* a, const Proxy* b) {
  // The cache would hold the pair with the lower id first, and the dispatcher's test would
  // take the sides in that order: so do the same, for the same point to the last bit.
  if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
  // The point halfway between the two surfaces along the line of centres.
  const btVector3 diff = a->center - b->center;
  const btScalar len = diff.length();
  const btScalar distance = len - (a->radius + b->radius);
  if (distance > 0) return;
  const btVector3 normal = len > SIMD_EPSILON ? diff / len : btVector3(1, 0, 0);
  const btVector3 onB = b->center + b->radius * normal;
  const btVector3 onA = onB + normal * distance;
  const btVector3 point = (onA + onB) * btScalar(0.5);
  sphereTouches_->push_back({a->user, b->user, {point.x(), point.y(), point.z()}});
}

void GridBroadphase::PairsInCell(const Cell& c) {
  // Small cells: every pair. Crowded ones (a swarm of shots that never meet each other) are
  // split by filter first, and only classes whose filters meet are crossed.
  constexpr size_t kSplitAt = 24;
  constexpr size_t kMaxClasses = 8;
  const Member* m = c.members.data();
  const size_t n = c.members.size();
  bool split = n >= kSplitAt;
  if (split) {
    classes_.clear();
    classOf_.resize(n);
    for (size_t i = 0; i < n && split; ++i) {
      size_t k = 0;
      while (k < classes_.size() && (classes_[k].group != m[i].group || classes_[k].mask != m[i].mask)) ++k;
      if (k == classes_.size()) {
        if (k == kMaxClasses) split = false;
        else classes_.push_back({m[i].group, m[i].mask, 0, 0});
      }
      if (split) {
        ++classes_[k].count;
        classOf_[i] = int(k);
      }
    }
  }
  if (!split) {
    for (size_t i = 0; i + 1 < n; ++i)
      for (size_t j = i + 1; j < n; ++j)
        if ((m[i].group & m[j].mask) && (m[j].group & m[i].mask)) TryPair(c, m[i].proxy, m[j].proxy);
    return;
  }
  size_t at = 0;
  for (FilterClass& k : classes_) {
    k.begin = at;
    at += k.count;
    k.count = 0;
  }
  byClass_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    FilterClass& k = classes_[size_t(classOf_[i])];
    byClass_[k.begin + k.count++] = m[i].proxy;
  }
  for (size_t a = 0; a < classes_.size(); ++a)
    for (size_t b = a; b < classes_.size(); ++b) {
      const FilterClass& ka = classes_[a];
      const FilterClass& kb = classes_[b];
      if (!(ka.group & kb.mask) || !(kb.group & ka.mask)) continue;
      Proxy* const* pa = byClass_.data() + ka.begin;
      Proxy* const* pb = byClass_.data() + kb.begin;
      if (a == b) {
        for (size_t i = 0; i + 1 < ka.count; ++i)
          for (size_t j = i + 1; j < ka.count; ++j) TryPair(c, pa[i], pa[j]);
      } else {
        for (size_t i = 0; i < ka.count; ++i)
          for (size_t j = 0; j < kb.count; ++j) TryPair(c, pa[i], pb[j]);
      }
    }
}

void GridBroadphase::PairsInChangedCell(int ci) {
  const size_t touches = sphereTouches_ ? sphereTouches_->size() : 0;
  PairsInCell(cells_[size_t(ci)]);
  if (sphereTouches_ && sphereTouches_->size() != touches) touching_[touchingCount_++] = ci;
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // The changed cells go in the order of occupied_ either way: a walk over it when many
  // changed, the few sorted by their place in it otherwise (most cells hold still colliders).
  const auto marked = changed_.begin();
  if (changedCount_ * 8 > occupied_.size()) {
    for (int ci : occupied_)
      if (cells_[size_t(ci)].changed) PairsInChangedCell(ci);
    for (size_t i = 0; i < changedCount_; ++i) cells_[size_t(marked[std::ptrdiff_t(i)])].changed = false;
  } else {
    std::ptrdiff_t kept = 0;
    for (size_t i = 0; i < changedCount_; ++i) {
      const int ci = marked[std::ptrdiff_t(i)];
      Cell& c = cells_[size_t(ci)];
      c.changed = false;
      if (c.occupiedAt >= 0) marked[kept++] = ci;  // not emptied since
    }
    std::sort(marked, marked + kept,
              [this](int a, int b) { return cells_[size_t(a)].occupiedAt < cells_[size_t(b)].occupiedAt; });
    for (auto it = marked; it != marked + kept; ++it) PairsInChangedCell(*it);
  }
  changedCount_ = 0;
  for (size_t i = 0; i < touchingCount_; ++i) MarkChanged(touching_[i]);
  touchingCount_ = 0;
  for (Proxy* big : big_)
    for (Proxy* p : proxies_)
      if (p != big && p->listed && BoxesMeet(big->m_aabbMin, big->m_aabbMax, p->m_aabbMin, p->m_aabbMax))
        pairs_.addOverlappingPair(big, p);  // checks the filter; finds a pair already there
  // Pairs whose boxes have parted, or that a changed filter refuses, go (with their contact
  // caches); so does a pair that has become two spheres (a shape changed), now tested above.
  btBroadphasePairArray& all = pairs_.getOverlappingPairArray();
  for (int i = 0; i < all.size();) {
    btBroadphaseProxy* a = all[i].m_pProxy0;
    btBroadphaseProxy* b = all[i].m_pProxy1;
    const bool tested = sphereTouches_ && static_cast<Proxy*>(a)->sphere && static_cast<Proxy*>(b)->sphere &&
                        !static_cast<Proxy*>(a)->big && !static_cast<Proxy*>(b)->big;
    if (!tested && (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) &&
        BoxesMeet(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) {
      ++i;
      continue;
    }
    pairs_.removeOverlappingPair(a, b, dispatcher);  // moves the last pair into slot i
  }
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
  // Every proxy in the box the ray (swept by the caller's box) covers; the caller tests each.
  btVector3 lo = rayFrom, hi = rayFrom;
  lo.setMin(rayTo);
  hi.setMax(rayTo);
  ForEachInBox(lo + aabbMin, hi + aabbMax, -1, [&](btBroadphaseProxy* p) { rayCallback.process(p); });
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  ForEachInBox(aabbMin, aabbMax, -1, [&](btBroadphaseProxy* p) { callback.process(p); });
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin.setValue(0, 0, 0);
  aabbMax.setValue(0, 0, 0);
  bool any = false;
  for (const Proxy* p : proxies_) {
    if (!p->listed) continue;
    if (!any) {
      aabbMin = p->m_aabbMin;
      aabbMax = p->m_aabbMax;
      any = true;
    }
    aabbMin.setMin(p->m_aabbMin);
    aabbMax.setMax(p->m_aabbMax);
  }
}

}  // namespace sky
