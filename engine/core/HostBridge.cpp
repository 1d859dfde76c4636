/*
 * Logs and records each call before the handler, if there is one, sees it.
 */
#include "engine/core/HostBridge.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void HostBridge::callStatic(const std::string& className, const std::string& method,
                            const std::string& argument) {
  log_.debug("host call " + className + "." + method + "(" + argument + ")");
  calls_.push_back({className, method, argument});
  if (handler_) handler_(calls_.back());
}

// Compares the method name alone, so calls to different classes with the same method add up.
int HostBridge::count(const std::string& method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const Call& c) { return c.method == method; }));
}

}  // namespace engine
