#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/object/ref.h"

namespace sky {

using EventToken = uint64_t;

// Synchronous multicast event. Listeners run in registration order. Adding or removing a
// listener while the event is being raised takes effect from the next raise on. A listener
// registered with an owner component is skipped once that component is destroyed.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // Events are never copied along with the object that holds them.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  EventToken Add(Listener fn) { return AddEntry(std::move(fn), Ref<Object>()); }
  template <class C>
  EventToken Add(C* owner, Listener fn) {
    return AddEntry(std::move(fn), Ref<Object>(static_cast<Object*>(owner)));
  }
  EventToken operator+=(Listener fn) { return Add(std::move(fn)); }

  void Remove(EventToken token) {
    if (token == 0) return;
    if (raising_ > 0) {
      pendingRemovals_.push_back(token);
      return;
    }
    EraseNow(token);
  }
  void Clear() {
    if (raising_ > 0) {
      for (auto& e : entries_) pendingRemovals_.push_back(e.token);
      pendingAdds_.clear();
      return;
    }
    entries_.clear();
  }
  size_t Count() const { return entries_.size() + pendingAdds_.size(); }
  // Room for `n` listeners before the next growth (while not raising), and for as many
  // removals made while raising. While it raises, the listeners being called stay where they
  // are: their room is made at the next reserve or growth.
  size_t Capacity() const { return entries_.capacity(); }
  void Reserve(size_t n) {
    if (raising_ == 0) entries_.reserve(n);
    pendingRemovals_.reserve(n);
  }
  bool Empty() const { return Count() == 0; }

  template <class... CallArgs>
  void Raise(CallArgs&&... args) {
    ++raising_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.hasOwner && !e.owner) continue;
      e.fn(args...);
    }
    if (--raising_ == 0) ApplyPending();
  }
  template <class... CallArgs>
  void operator()(CallArgs&&... args) {
    Raise(std::forward<CallArgs>(args)...);
  }

 private:
  struct Entry {
    EventToken token;
    Listener fn;
    Ref<Object> owner;
    bool hasOwner;
  };

  EventToken AddEntry(Listener fn, Ref<Object> owner) {
    EventToken token = ++nextToken_;
    Entry e{token, std::move(fn), owner, static_cast<bool>(owner)};
    if (raising_ > 0) {
      pendingAdds_.push_back(std::move(e));
    } else {
      entries_.push_back(std::move(e));
      // Listeners removed while raising wait in a list that then never needs to grow: it gets
      // room for all of them whenever the listeners' own list grows.
      if (pendingRemovals_.capacity() < entries_.capacity()) pendingRemovals_.reserve(entries_.capacity());
    }
    return token;
  }
  void EraseNow(EventToken token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->token == token) {
        entries_.erase(it);
        return;
      }
    for (auto it = pendingAdds_.begin(); it != pendingAdds_.end(); ++it)
      if (it->token == token) {
        pendingAdds_.erase(it);
        return;
      }
  }
  void ApplyPending() {
    // Entries may be appended by the moves below only if a listener raised again; it cannot now.
    for (auto& e : pendingAdds_) entries_.push_back(std::move(e));
    pendingAdds_.clear();
    for (EventToken t : pendingRemovals_) EraseNow(t);
    pendingRemovals_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pendingAdds_;
  std::vector<EventToken> pendingRemovals_;
  EventToken nextToken_ = 0;
  int raising_ = 0;
};

}  // namespace sky
