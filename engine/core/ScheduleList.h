#pragma once
// An ordered list of scheduled objects. Adding appends (so the list keeps the order in which
// things became live); dropping only clears the live flag, and compact() removes the dead
// entries later. So a walk by index stays valid whatever the callbacks it makes do.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class ScheduleList {
 public:
  void add(T* item) {
    item->live_ = true;
    if (item->listed_) return;
    item->listed_ = true;
    items_.emplace_back(item);
  }
  static void drop(T* item) { item->live_ = false; }
  static bool live(const T* item) { return item->live_; }

  size_t size() const { return items_.size(); }
  // Owned, so the item outlives whatever its own step does to it.
  RefPtr<T> at(size_t i) const { return items_[i]; }

  void compact() {
    std::erase_if(items_, [](const RefPtr<T>& item) {
      if (item->live_) return false;
      item->listed_ = false;
      return true;
    });
  }
  void clear() {
    for (const auto& item : items_) item->live_ = item->listed_ = false;
    items_.clear();
  }

 private:
  std::vector<RefPtr<T>> items_;
};

}  // namespace engine
