#pragma once
// Calls into the host shell by name (static methods of the host activity on a phone). Every
// call is logged as a debug line and recorded; a shell that can do something with a call
// (the browser's: a vibration, the screen kept on) answers it through its handler.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log;

class HostBridge {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::string argument;
  };
  explicit HostBridge(Log& log) : log_(log) {}
  void callStatic(const std::string& className, const std::string& method,
                  const std::string& argument);
  // Receives every call after it is recorded; empty: nobody answers.
  void setHandler(std::function<void(const Call&)> handler) { handler_ = std::move(handler); }
  const std::vector<Call>& calls() const { return calls_; }
  int count(const std::string& method) const;
  void setVmHandle(void* vm) { vm_ = vm; }
  void* vmHandle() const { return vm_; }

 private:
  Log& log_;
  std::vector<Call> calls_;
  std::function<void(const Call&)> handler_;
  void* vm_ = nullptr;
};

}  // namespace engine
