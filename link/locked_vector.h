// A vector of owned pointers guarded by one mutex: every operation holds the
// mutex for its whole duration. Removing an element frees it unless the
// operation hands it to the caller. Element is a pointer type that owns its
// object (std::unique_ptr, or std::shared_ptr when a taker must be able to
// keep an element alive after the vector dropped it).
#pragma once
#include <algorithm>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

template <typename Element>
class CLockedVector {
 public:
  CLockedVector() = default;
  CLockedVector(const CLockedVector&) = delete;
  CLockedVector& operator=(const CLockedVector&) = delete;

  void Push(Element element) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    items_.push_back(std::move(element));
  }

  int GetSize() const {
    boost::lock_guard<boost::mutex> lock(mutex_);
    return static_cast<int>(items_.size());
  }

  void Clear() {
    std::vector<Element> dropped;
    {
      boost::lock_guard<boost::mutex> lock(mutex_);
      dropped.swap(items_);
    }
  }

  // Removes and returns the first element, in order, for which match holds.
  template <typename Match>
  Element TakeFirstIf(Match match) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Element& e) { return match(*e); });
    if (it == items_.end()) return Element();
    Element taken = std::move(*it);
    items_.erase(it);
    return taken;
  }

  // Removes every element for which match holds; returns how many.
  template <typename Match>
  int RemoveIf(Match match) {
    std::vector<Element> dropped;
    {
      boost::lock_guard<boost::mutex> lock(mutex_);
      auto keep = std::stable_partition(items_.begin(), items_.end(), [&](const Element& e) { return !match(*e); });
      dropped.assign(std::make_move_iterator(keep), std::make_move_iterator(items_.end()));
      items_.erase(keep, items_.end());
    }
    return static_cast<int>(dropped.size());
  }

  // Runs visit (std::vector<Element>&) under the mutex: the building block of
  // operations that must see or change the whole vector at once.
  template <typename Visit>
  decltype(auto) WithLock(Visit visit) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    return visit(items_);
  }

  // Operations of the message queues.
  Element TakeMatching(int32_t id, int64_t devId, int32_t devProtocol, int32_t type, int32_t msgType) {
    return TakeFirstIf([&](const auto& m) {
      return m.id == id && m.devId == devId && m.devProtocol == devProtocol && m.type == type && m.msgType == msgType;
    });
  }

  Element TakeFirstOfType(int32_t id, int32_t type) {
    return TakeFirstIf([&](const auto& m) { return m.id == id && m.type == type; });
  }

  void PurgeDevice(int32_t id, int64_t devId) {
    RemoveIf([&](const auto& m) { return m.id == id && m.devId == devId; });
  }

 private:
  mutable boost::mutex mutex_;
  std::vector<Element> items_;
};

}  // namespace qv
