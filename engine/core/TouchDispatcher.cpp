/*
 * Offers each new touch to the registered handlers and routes its later events to those that
 * claimed it. Claims are kept by touch id in live_. Handlers may add, remove or cancel from inside
 * a callback, so dispatching_ counts nested dispatches, loops run over copies, and registered() is
 * checked again before each call. Each increment of dispatching_ needs one settle(), which applies
 * the waiting changes when the outermost dispatch ends.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Generic because Entry is private to the dispatcher and cannot be named here.
bool before(const auto& a, const auto& b) {
  return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
}

}  // namespace

void TouchDispatcher::add(TouchHandler* handler, int priority, bool swallows) {
  // Adding a registered handler again changes nothing, not even its priority. One removed during
  // this dispatch counts as unregistered and may be added anew.
  if (!handler || registered(handler)) return;
  added_.push_back({handler, priority, swallows, nextOrder_++});
  if (dispatching_ == 0) settle();
}

void TouchDispatcher::settle() {
  // Called with the count at 0, outside a dispatch, it goes straight on to apply the changes.
  if (dispatching_ > 0 && --dispatching_ > 0) return;
  std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
  // Each entry is inserted at its sorted place: A and B with priority 0, then C with -1, end up as
  // C, B, A.
  for (const Entry& e : std::exchange(added_, {}))
    handlers_.insert(std::upper_bound(handlers_.begin(), handlers_.end(), e, before<Entry, Entry>),
                     e);
}

void TouchDispatcher::remove(TouchHandler* handler) {
  for (Entry& e : handlers_)
    if (e.handler == handler) e.removed = true;
  std::erase_if(added_, [handler](const Entry& e) { return e.handler == handler; });
  for (auto& [id, live] : live_) std::erase(live.owners, handler);
  if (dispatching_ == 0) settle();
}

bool TouchDispatcher::registered(TouchHandler* handler) const {
  const auto is = [handler](const Entry& e) { return e.handler == handler && !e.removed; };
  return std::any_of(handlers_.begin(), handlers_.end(), is) ||
         std::any_of(added_.begin(), added_.end(), is);
}

void TouchDispatcher::touchDown(int id, Vec2 location) {
  if (live_.count(id)) touchCancel(id);
  Live& live = live_[id];
  live.touch = {id, location, location, location};
  ++dispatching_;
  const std::vector<Entry> offered = handlers_;
  for (const Entry& e : offered) {
    // The copy may still list a handler that an earlier one has just removed.
    if (!registered(e.handler)) continue;
    if (!e.handler->touchBegan(live_[id].touch)) continue;
    if (!live_.count(id)) break;  // the handler cancelled everything
    // A handler can remove itself inside touchBegan and still return true; it must not become an
    // owner.
    if (registered(e.handler)) live_[id].owners.push_back(e.handler);
    if (e.swallows) break;
  }
  settle();
  // A touch nobody claimed is forgotten, so isDown() is false for it and its moves and end do
  // nothing.
  if (auto at = live_.find(id); at != live_.end() && at->second.owners.empty()) live_.erase(at);
}

void TouchDispatcher::touchMove(int id, Vec2 location) {
  auto at = live_.find(id);
  if (at == live_.end()) return;
  at->second.touch.previous = at->second.touch.location;
  at->second.touch.location = location;
  // Touch and owners are copied because a handler may cancel the touch, which erases the entry
  // behind `at`.
  const Touch touch = at->second.touch;
  ++dispatching_;
  for (TouchHandler* owner : std::vector<TouchHandler*>(at->second.owners))
    if (registered(owner)) owner->touchMoved(touch);
  settle();
}

void TouchDispatcher::touchUp(int id, Vec2 location) {
  finish(id, location, false);
}

void TouchDispatcher::touchCancel(int id) {
  auto at = live_.find(id);
  if (at != live_.end()) finish(id, at->second.touch.location, true);
}

void TouchDispatcher::finish(int id, Vec2 location, bool cancelled) {
  auto at = live_.find(id);
  if (at == live_.end()) return;
  Live live = std::move(at->second);
  // Erased before the callbacks, so the id is already free: a nested cancel finds nothing, and a
  // new touch may use it.
  live_.erase(at);
  live.touch.previous = live.touch.location;
  live.touch.location = location;
  ++dispatching_;
  for (TouchHandler* owner : live.owners) {
    if (!registered(owner)) continue;
    if (cancelled)
      owner->touchCancelled(live.touch);
    else
      owner->touchEnded(live.touch);
  }
  settle();
}

void TouchDispatcher::cancelAll() {
  // Ids are collected first, since touchCancel() erases from live_ during the walk.
  std::vector<int> ids;
  for (const auto& [id, live] : live_) ids.push_back(id);
  for (int id : ids) touchCancel(id);
}

bool TouchDispatcher::isDown(int id) const {
  return live_.count(id) != 0;
}

}  // namespace engine
