#pragma once
// Calls into the host shell by name (static methods of the host activity on a phone). The
// desktop host does nothing with them but log a debug line; every call is recorded.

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
  const std::vector<Call>& calls() const { return calls_; }
  int count(const std::string& method) const;
  void setVmHandle(void* vm) { vm_ = vm; }
  void* vmHandle() const { return vm_; }

 private:
  Log& log_;
  std::vector<Call> calls_;
  void* vm_ = nullptr;
};

}  // namespace engine
