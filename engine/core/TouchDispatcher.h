#pragma once
// Targeted multi-touch dispatch. Several touches are live at once; each is owned by the
// handlers that claimed it when it began. Registration changes made while an event is being
// dispatched take effect after that event, except that a removed handler is never called
// again. A touch that goes down with an id already live replaces it (the old one is
// cancelled first).

#include <map>
#include <vector>

#include "engine/core/Touch.h"

namespace engine {

class TouchDispatcher {
 public:
  void add(TouchHandler* handler, int priority, bool swallows);
  // Also drops the handler's claims (it gets no cancel).
  void remove(TouchHandler* handler);

  void touchDown(int id, Vec2 location);
  void touchMove(int id, Vec2 location);
  void touchUp(int id, Vec2 location);
  void touchCancel(int id);
  // Cancels every live touch (a screen change, entering the background).
  void cancelAll();
  bool isDown(int id) const;

 private:
  struct Entry {
    TouchHandler* handler;
    int priority;
    bool swallows;
    unsigned order;
    bool removed = false;
  };
  struct Live {
    Touch touch;
    std::vector<TouchHandler*> owners;
  };
  bool registered(TouchHandler* handler) const;
  void finish(int id, Vec2 location, bool cancelled);
  // Ends one dispatch; when none is left, applies the registrations made meanwhile.
  void settle();
  std::vector<Entry> handlers_;  // sorted: priority, then the later registered first
  std::vector<Entry> added_;     // registered during a dispatch
  std::map<int, Live> live_;
  unsigned nextOrder_ = 0;
  int dispatching_ = 0;
};

}  // namespace engine
