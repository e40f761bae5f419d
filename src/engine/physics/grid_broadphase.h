#pragma once
// Internal to the Bullet collision backend.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/physics/collision_backend.h"

namespace sky {

// A hashed uniform grid for a world where thousands of small objects move every step, seen
// from above: its cells are square columns along Y (objects at different heights in one
// column are told apart by their boxes). A proxy is listed in the cells its box covers;
// moving it costs work only when it crosses a cell edge, where a tree re-inserts a leaf on
// every move. Pairs are looked for among the proxies of each cell (6 units wide by default,
// a few times the size of a plane or a shot). Switched-off proxies
// (group 0) leave the grid, so parked pool objects cost nothing; boxes too big for the grid
// are checked against all.
class GridBroadphase final : public btBroadphaseInterface {
 public:
  explicit GridBroadphase(float cellSize = 6);
  ~GridBroadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

  // The proxy's group or mask changed; pairs the new filter refuses go at the next pass.
  void FilterChanged(btBroadphaseProxy* proxy);
  // The proxy's object is a sphere of `radius` about `center` (as its collision object says),
  // reported as `user`; a negative radius: it is no sphere.
  void SetSphere(btBroadphaseProxy* proxy, int user, const btVector3& center, btScalar radius);
  // A sphere proxy's centre moved (its radius as last set): its box follows, as setAabb.
  void MoveSphere(btBroadphaseProxy* proxy, const btVector3& center);
  // The centre a proxy was last given by SetSphere or MoveSphere.
  static const btVector3& CenterOf(const btBroadphaseProxy* proxy) { return static_cast<const Proxy*>(proxy)->center; }
  // While set, the pair pass tests two spheres whose boxes meet itself and appends their
  // touches here, with the numbers of the dispatcher's sphere test, instead of keeping the
  // pair in the cache: most pairs are of spheres, and this spares each a look-up in the
  // cache, a trip through the dispatcher and the reads of both collision objects.
  void SetSphereTouches(std::vector<CollisionBackend::Touch>* out) { sphereTouches_ = out; }
  // Calls fn(proxy) once for every switched-on proxy whose box meets [min, max] and whose
  // group is in `mask`.
  template <class F>
  void ForEachInBox(const btVector3& min, const btVector3& max, int mask, F&& fn);
  // The user number SetSphere last gave the proxy (every proxy of the backend is given one),
  // read from the proxy itself: a query then reads no collision object.
  static int UserOf(const btBroadphaseProxy* proxy) { return static_cast<const Proxy*>(proxy)->user; }

 private:
  struct Range {  // cells [lo, hi] on X and Z
    int lo[2], hi[2];
    bool operator==(const Range&) const = default;
    bool Contains(int x, int z) const { return x >= lo[0] && x <= hi[0] && z >= lo[1] && z <= hi[1]; }
    int64_t Count() const { return (int64_t(hi[0]) - lo[0] + 1) * (int64_t(hi[1]) - lo[1] + 1); }
  };
  // Line-aligned, the box (in the base) on the first cache line and what a move reads and
  // writes besides it on the second: a moved shot touches two lines of its proxy.
  struct alignas(64) Proxy : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;
    static void* operator new(size_t bytes) { return ::operator new(bytes, std::align_val_t(alignof(Proxy))); }
    static void operator delete(void* at) { ::operator delete(at, std::align_val_t(alignof(Proxy))); }
    static constexpr int kSpots = 4;
    float edges[4] = {};  // range.lo[0], hi[0], lo[1], hi[1] as floats, for the quick test
    btVector3 center{0, 0, 0};
    btScalar radius = 0;
    // Where it sits in the lists of the (first few) cells it is in, so leaving a crowded cell
    // costs no search; -1 when it has been in more cells than that since it was last listed.
    // Otherwise the number of cells it is in.
    int spots = 0;
    int spotCell[kSpots] = {};
    bool listed = false;  // in the grid (or among the big ones)
    bool big = false;
    bool sphere = false;  // center, radius and user are its object's
    int user = 0;
    int index = 0;        // in proxies_
    Range range{};        // cells covered while listed
    int spotAt[kSpots] = {};
    int* SpotIn(int cell) {
      for (int k = 0; k < spots; ++k)
        if (spotCell[k] == cell) return &spotAt[k];
      return nullptr;
    }
  };
  struct Member {
    Proxy* proxy;
    int group, mask;  // copies, so a rejected candidate costs no cache miss
  };
  struct Cell {
    uint64_t key = 0;
    int x = 0, z = 0;
    int occupiedAt = -1;  // index in occupied_, -1 when empty
    // A member joined, left or changed its box since the last pair pass (the cell is then in
    // changed_). A cell where none did holds only pairs the pass found before, and they are
    // kept: its pairs are not tried again.
    bool changed = false;
    std::vector<Member> members;
  };

  Range RangeOf(const btVector3& min, const btVector3& max) const;
  void SetRange(Proxy& p, const Range& r);
  void Place(Proxy& p, const btVector3& min, const btVector3& max);  // the box of setAabb
  void Move(Proxy& p);  // the box left its cells
  [[gnu::always_inline]] inline void MarkChanged(int cell);
  // Out of line, so that the frequent move within a proxy's cells stays a short call.
  [[gnu::noinline]] void MarkCellsChanged(Proxy& p);
  static uint64_t KeyOf(int x, int z) { return uint64_t(uint32_t(x)) << 32 | uint32_t(z); }
  size_t FindSlot(uint64_t key) const;  // table slot of the cell, or an empty slot
  int FindCell(uint64_t key) const { return table_[FindSlot(key)]; }
  int MakeCell(int x, int z);
  void DropCell(int cell);
  void Join(Proxy& p, int x, int z);
  void MakeRoom(std::vector<Member>& members);  // `members` is full and must take one more
  void Leave(Proxy& p, int x, int z);
  void List(Proxy& p);
  void Unlist(Proxy& p);
  void Rehash(size_t capacity);
  void PairsInCell(const Cell& c);
  void PairsInChangedCell(int cell);  // PairsInCell, noting the cells with touching spheres
  [[gnu::always_inline]] inline void TryPair(const Cell& c, Proxy* a, Proxy* b);
  void TouchSpheres(const Proxy* a, const Proxy* b);
  template <class F>
  void VisitCell(const Cell& c, const Range& q, const btVector3& min, const btVector3& max, int mask, F& fn);

  float inverseCell_;
  std::vector<Proxy*> proxies_;
  std::vector<Proxy*> big_;
  std::vector<Cell> cells_;
  size_t mostMembers_ = 0;  // the largest capacity a cell's list has grown to
  std::vector<int> freeCells_;
  std::vector<int> occupied_;
  // Cells marked changed since the last pass, each once: the first changedCount_. Sized for
  // every cell, so that marking one is a plain store.
  std::vector<int> changed_;
  size_t changedCount_ = 0;
  // Cells whose pass just reported two spheres touching: spheres keep no pair in the cache, so
  // such a cell is tried again at the next pass even if nothing in it changes. Sized as changed_.
  std::vector<int> touching_;
  size_t touchingCount_ = 0;
  std::vector<int> table_;  // open addressing: cell index or -1
  btHashedOverlappingPairCache pairs_;
  std::vector<CollisionBackend::Touch>* sphereTouches_ = nullptr;
  int nextId_ = 1;
  // Scratch of PairsInCell: a crowded cell's members by filter class.
  struct FilterClass {
    int group, mask;
    size_t count, begin;
  };
  std::vector<FilterClass> classes_;
  std::vector<int> classOf_;
  std::vector<Proxy*> byClass_;
};

inline bool BoxesMeet(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
  return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
         aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

template <class F>
void GridBroadphase::VisitCell(const Cell& c, const Range& q, const btVector3& min, const btVector3& max, int mask,
                               F& fn) {
  for (const Member& m : c.members) {
    if (!(m.group & mask)) continue;
    const Range& r = m.proxy->range;
    // A proxy spread over several of the searched cells is reported from the lowest one.
    if (std::max(r.lo[0], q.lo[0]) != c.x || std::max(r.lo[1], q.lo[1]) != c.z) continue;
    if (BoxesMeet(m.proxy->m_aabbMin, m.proxy->m_aabbMax, min, max)) fn(static_cast<btBroadphaseProxy*>(m.proxy));
  }
}

template <class F>
void GridBroadphase::ForEachInBox(const btVector3& min, const btVector3& max, int mask, F&& fn) {
  const Range q = RangeOf(min, max);
  if (q.Count() <= int64_t(occupied_.size())) {
    for (int x = q.lo[0]; x <= q.hi[0]; ++x)
      for (int z = q.lo[1]; z <= q.hi[1]; ++z)
        if (int ci = FindCell(KeyOf(x, z)); ci >= 0) VisitCell(cells_[size_t(ci)], q, min, max, mask, fn);
  } else {
    // A search wider than the populated grid walks the populated cells instead.
    for (int ci : occupied_) {
      const Cell& c = cells_[size_t(ci)];
      if (q.Contains(c.x, c.z)) VisitCell(c, q, min, max, mask, fn);
    }
  }
  for (Proxy* p : big_)
    if ((p->m_collisionFilterGroup & mask) && BoxesMeet(p->m_aabbMin, p->m_aabbMax, min, max))
      fn(static_cast<btBroadphaseProxy*>(p));
}

}  // namespace sky
