#include "engine/physics/contact_pairs.h"

#include <algorithm>

namespace sky {

void ContactPairs::SortNext() {
  // Of the reports of one pair the first is kept (the narrow test's, before any sweep's).
  constexpr uint64_t kEntryLimit = 1u << 22, kReportLimit = 1u << 20;
  bool packable = next_.size() < kReportLimit;
  for (size_t i = 0; i < next_.size() && packable; ++i)
    packable = uint64_t(uint32_t(next_[i].b)) < kEntryLimit;  // a < b
  if (!packable) {
    auto byKey = [](const ContactPair& x, const ContactPair& y) { return x.key != y.key ? x.key < y.key : x.seq < y.seq; };
    std::sort(next_.begin(), next_.end(), byKey);
    next_.erase(std::unique(next_.begin(), next_.end(), [](auto& x, auto& y) { return x.key == y.key; }), next_.end());
    return;
  }
  // The usual step: entries and reports fit one number (a, b, then the report's order, which is
  // its place in next_), and sorting those costs a fraction of sorting the pairs themselves.
  const size_t n = next_.size();
  packed_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const ContactPair& p = next_[i];
    packed_[i] = uint64_t(uint32_t(p.a)) << 42 | uint64_t(uint32_t(p.b)) << 20 | p.seq;
  }
  std::sort(packed_.begin(), packed_.end());
  sorted_.clear();
  uint64_t last = ~uint64_t(0);
  for (uint64_t k : packed_) {
    if (k >> 20 == last) continue;
    last = k >> 20;
    sorted_.push_back(next_[size_t(k & (kReportLimit - 1))]);
  }
  next_.swap(sorted_);
}

void ContactPairs::EndStep(std::vector<ContactPair>& ended, std::vector<uint64_t>& began) {
  SortNext();
  // Pairs that go on keep their counts; the removed ones were uncounted when they went.
  auto end = [&](const ContactPair& p) {
    ended.push_back(p);
    Count(p, -1);
  };
  size_t i = 0;
  for (ContactPair& now : next_) {
    while (i < current_.size() && current_[i].key < now.key) {
      if (!current_[i].removed) end(current_[i]);
      ++i;
    }
    const bool known = i < current_.size() && current_[i].key == now.key && !current_[i].removed;
    if (known && current_[i].trigger == now.trigger) {
      now.reachedA = current_[i].reachedA;
      now.reachedB = current_[i].reachedB;
    } else {
      if (known) end(current_[i]);  // a trigger became solid or the reverse
      began.push_back(now.key);
      Count(now, +1);
    }
    if (i < current_.size() && current_[i].key == now.key) ++i;
  }
  for (; i < current_.size(); ++i)
    if (!current_[i].removed) end(current_[i]);
  current_.swap(next_);
  next_.clear();
  bySecondValid_ = false;
}

void ContactPairs::IndexBySecond() {
  for (int b : listedSeconds_) firstOfSecond_[size_t(b)] = -1;
  listedSeconds_.clear();
  nextOfSecond_.resize(current_.size());
  // Linked from the back, so that each entry's list keeps the pairs' order.
  for (size_t i = current_.size(); i-- > 0;) {
    const size_t b = size_t(current_[i].b);
    if (b >= firstOfSecond_.size()) firstOfSecond_.resize(std::max(b + 1, 2 * firstOfSecond_.size()), -1);
    int& first = firstOfSecond_[b];
    if (first < 0) listedSeconds_.push_back(int(b));
    nextOfSecond_[i] = first;
    first = int(i);
  }
  bySecondValid_ = true;
}

void ContactPairs::Count(const ContactPair& p, int by) {
  const size_t top = size_t(std::max(p.a, p.b)) + 1;
  if (pairsOf_.size() < top) pairsOf_.resize(top, 0);
  pairsOf_[size_t(p.a)] += by;
  pairsOf_[size_t(p.b)] += by;
}

ContactPair* ContactPairs::Find(uint64_t key) {
  auto it = std::lower_bound(current_.begin(), current_.end(), key,
                             [](const ContactPair& p, uint64_t k) { return p.key < k; });
  return it != current_.end() && it->key == key && !it->removed ? &*it : nullptr;
}

void ContactPairs::TakePairsOf(int entry, std::vector<ContactPair>& out) {
  if (size_t(entry) >= pairsOf_.size() || pairsOf_[size_t(entry)] == 0) return;
  int left = pairsOf_[size_t(entry)];
  auto take = [&](ContactPair& p) {
    p.removed = true;
    Count(p, -1);
    out.push_back(p);
    --left;
  };
  // Pairs are sorted by key (a, b) with a < b: those where the entry is `a` sit together; those
  // where it is `b` come from the index, in the same order. The count says when to stop.
  const auto byKey = [](const ContactPair& p, uint64_t key) { return p.key < key; };
  const auto first = std::lower_bound(current_.begin(), current_.end(), ContactPair::KeyOf(entry, 0), byKey);
  for (auto it = first; it != current_.end() && it->a == entry && left > 0; ++it)
    if (!it->removed) take(*it);
  if (left == 0) return;
  if (!bySecondValid_) IndexBySecond();
  if (size_t(entry) >= firstOfSecond_.size()) return;
  for (int k = firstOfSecond_[size_t(entry)]; k >= 0 && left > 0; k = nextOfSecond_[size_t(k)]) {
    ContactPair& p = current_[size_t(k)];
    if (!p.removed) take(p);
  }
}

}  // namespace sky
