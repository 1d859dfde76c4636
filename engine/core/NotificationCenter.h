#pragma once
// Named notifications posted to observers (the engine posts "event_come_to_foreground" after
// a lost drawing context is rebuilt).

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
 public:
  void addObserver(const void* owner, const std::string& name, std::function<void()> fn);
  void removeObserver(const void* owner);
  // Calls the observers of `name` registered when the post began; an observer removed by an
  // earlier one during the post is not called.
  void post(const std::string& name);
  const std::vector<std::string>& posted() const { return posted_; }

 private:
  struct Observer {
    unsigned id;
    const void* owner;
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Observer> observers_;
  std::vector<std::string> posted_;
  unsigned nextId_ = 0;
};

}  // namespace engine
