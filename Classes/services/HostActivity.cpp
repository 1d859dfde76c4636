/*
 * Turns each request into a static call on one host class, by method name and a single text
 * argument, so 250 milliseconds go as "250" and a switch as "on" or "off".
 */
#include "services/HostActivity.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HostBridge.h"

namespace {

constexpr const char* kActivity = "org/korvath/run/AppActivity";

void call(const char* method, const std::string& argument) {
  engine::Engine::get().host().callStatic(kActivity, method, argument);
}

}  // namespace

void HostActivity::showAdv() {
  call("showAdv", "");
}

void HostActivity::showFullAdv() {
  call("showFullAdv", "");
}

void HostActivity::vibrate(int milliseconds) {
  call("vibrate", std::to_string(milliseconds));
}

void HostActivity::keepScreenOn(bool on) {
  call("keepScreenOn", on ? "on" : "off");
}
