#pragma once
#include <atomic>

// A SQLite file system over the default one whose writes can be made to fail as on a full
// disk, so the queue's handling of a failed commit is exercised on the real SQLite path.
class FailingVfs {
 public:
  static constexpr const char* NAME = "pitfray-failing";
  // Registers the file system once per process.
  static void Register();
  // While set, every write to a file opened through it fails with SQLITE_FULL.
  static std::atomic<bool> failWrites;
};
