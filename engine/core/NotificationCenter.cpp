#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     std::function<void()> fn) {
  observers_.push_back({nextId_++, owner, name, std::move(fn)});
}

void NotificationCenter::removeObserver(const void* owner) {
  std::erase_if(observers_, [owner](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::post(const std::string& name) {
  posted_.push_back(name);
  // Observers may add or remove observers while being called: walk a list of ids taken now
  // and call each one only while it is still registered.
  std::vector<unsigned> ids;
  for (const auto& o : observers_)
    if (o.name == name) ids.push_back(o.id);
  for (unsigned id : ids) {
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [id](const Observer& o) { return o.id == id; });
    if (it == observers_.end()) continue;
    auto fn = it->fn;  // the call may remove this very observer
    fn();
  }
}

}  // namespace engine
