#pragma once
// One copy of the game per data folder: an OS lock (flock) on a lock file in the folder, held
// while the object lives and let go by the system when the process ends, however it ends.
// Two copies on one folder would each write their own view of the saves over the other's.

#include <string>

class FolderLock {
 public:
  static constexpr const char* kFileName = "korvath-run.lock";
  enum class Result {
    Held,            // this copy owns the folder
    TakenByAnother,  // another copy of the game holds it
    Unavailable,     // no lock can be had (a read-only folder): nobody can write there either
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder` without waiting; for Unavailable `error` says why.
  Result take(const std::string& folder, std::string& error);

 private:
  int fd_ = -1;
};
