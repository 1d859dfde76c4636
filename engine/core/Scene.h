#pragma once
// The root of one screen. The engine's screen stack holds scenes.

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  bool init() override;

 protected:
  Scene() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);
};

}  // namespace engine
