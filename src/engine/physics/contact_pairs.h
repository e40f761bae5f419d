#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace sky {

// One pair of colliders in contact, named by their physics entries (a < b).
struct ContactPair {
  uint64_t key = 0;
  int a = 0, b = 0;
  bool trigger = false;
  bool reachedA = false, reachedB = false;  // each side has been told it began
  bool removed = false;                     // ended early: a side was switched off or destroyed
  uint32_t seq = 0;                         // order of arrival within a step
  glm::vec3 point{0};

  static uint64_t KeyOf(int a, int b) { return uint64_t(uint32_t(a)) << 32 | uint32_t(b); }
};

// The contacts of this step against those of the step before. Both lists stay sorted by
// key, which also fixes the order in which contacts are reported.
class ContactPairs {
 public:
  // Collects this step's contacts (in any order, duplicates allowed).
  void Add(int a, int b, bool trigger, const glm::vec3& point) {
    if (a > b) std::swap(a, b);
    ContactPair& p = next_.emplace_back();  // made in place: a step adds one per touch
    p.key = ContactPair::KeyOf(a, b);
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    p.point = point;
    p.seq = uint32_t(next_.size() - 1);
  }
  // Makes this step's contacts current. `ended` receives the pairs of the last step that are
  // gone (or changed kind); `began` the keys of the pairs that are new.
  void EndStep(std::vector<ContactPair>& ended, std::vector<uint64_t>& began);

  ContactPair* Find(uint64_t key);
  // Find, trying first the pair at `slot` (a SlotOf answer since the last step).
  ContactPair* Find(uint64_t key, size_t slot) {
    if (slot < current_.size() && current_[slot].key == key) return current_[slot].removed ? nullptr : &current_[slot];
    return Find(key);
  }
  size_t SlotOf(const ContactPair& p) const { return size_t(&p - current_.data()); }
  // Marks every current pair of `entry` removed and hands it out.
  void TakePairsOf(int entry, std::vector<ContactPair>& out);
  size_t size() const { return current_.size(); }

 private:
  void Count(const ContactPair& p, int by);
  void SortNext();  // by key, one report per pair
  void IndexBySecond();

  std::vector<ContactPair> current_, next_, sorted_;
  std::vector<uint64_t> packed_;  // scratch of SortNext
  std::vector<int> pairsOf_;  // current pairs per entry: most switched-off colliders have none
  // The current pairs by their second entry, as lists through current_: entry b's first pair
  // at firstOfSecond_[b] (-1: none), each pair's next at nextOfSecond_. Made on the first
  // look-up after a step, since a step switches off hundreds of colliders that are the second
  // of their pairs and each would otherwise walk the whole list; linking costs a walk over the
  // pairs, not over every entry.
  std::vector<int> firstOfSecond_, nextOfSecond_;
  std::vector<int> listedSeconds_;  // the entries whose lists were made, to clear them
  bool bySecondValid_ = false;
};

}  // namespace sky
