// A child process saves in a loop through the secure storage on the SQLite store and is killed at
// random moments. Every save must be all there or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "PersistenceTestSupport.h"
#include "framework/persistence/SecureStorage.h"
#include "platform/prefs/SqlitePreferenceStore.h"

using namespace Korvelsoft;
using namespace PersistenceTest;

namespace {

constexpr int kParts = 4;

// With saveOnQuit off, destroying a storage writes nothing, so only the child's explicit Save
// calls change the slots.
SecureStorageSettings CrashSettings() {
  SecureStorageSettings s = FixtureSettings();
  s.saveOnQuit = false;
  return s;
}

// The text depends on counter and part, so a mixture of two saves cannot pass for either. Part(27,
// 0) is "27:0:" and 3000 times 'b', since 27 % 26 is 1.
std::string Part(int counter, int part) {
  // Large enough that a slot spans several database pages.
  return std::to_string(counter) + ":" + std::to_string(part) + ":" +
         std::string(3000 + 997 * part, static_cast<char>('a' + (counter + part) % 26));
}

// Runs in the forked child; it never returns into the test runner.
[[noreturn]] void SaveForever(const std::string& folder, int ackFd) {
  // Each way out is _exit, which skips destructors and exit handlers inherited from the test
  // runner. Codes 3, 4 and 5 tell a refused save, a failed acknowledgement and an exception apart.
  try {
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(folder);
    Engine::PlayerPrefs::Scope scope(store);
    SecureStorage storage(CrashSettings());
    storage.Initialize();
    // Counting goes on from the stored number, so counters stay consecutive across children, as
    // the parent's check expects.
    for (int counter = storage.GetInt("counter", 0) + 1;; ++counter) {
      storage.SetInt("counter", counter);
      for (int p = 0; p < kParts; ++p) storage.SetString("part" + std::to_string(p), Part(counter, p));
      if (!storage.Save(true)) _exit(3);
      if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
  } catch (...) {
    _exit(5);
  }
}

// Restores logging also when a failed ASSERT leaves the test early.
struct QuietLog {
  QuietLog() { Engine::Debug::SetQuiet(true); }
  ~QuietLog() { Engine::Debug::SetQuiet(false); }
};

TEST(SaveCrashTest, AKilledSaverLeavesTheLastAcknowledgedSaveOrTheNext) {
  char pattern[] = "/tmp/pitfray-crash-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 40);
  QuietLog quiet;

  int acknowledged = 0;  // 0: no save yet
  int kills = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  while (std::chrono::steady_clock::now() < deadline) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(folder, fds[1]);
    }
    // The parent must close its copy of the write end, or the read loop below would never see end
    // of file once the child is dead.
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << WEXITSTATUS(status);
    ++kills;
    int counter;
    while (read(fds[0], &counter, sizeof counter) == sizeof counter) {
      ASSERT_EQ(counter, acknowledged + 1);
      acknowledged = counter;
    }
    close(fds[0]);

    auto store = std::make_shared<Engine::SqlitePreferenceStore>(folder);
    Engine::PlayerPrefs::Scope scope(store);
    SecureStorage storage(CrashSettings());
    storage.Initialize();
    int loaded = storage.GetInt("counter", 0);
    // The child acknowledges after Save returns. Killed between the two, it leaves 13 stored with
    // 12 acknowledged, so both numbers are right.
    ASSERT_TRUE(loaded == acknowledged || loaded == acknowledged + 1)
        << "loaded " << loaded << " after acknowledging " << acknowledged << " (kill " << kills << ")";
    if (loaded > 0) {
      for (int p = 0; p < kParts; ++p)
        ASSERT_EQ(storage.GetString("part" + std::to_string(p), ""), Part(loaded, p));
    }
    acknowledged = loaded;  // the next child goes on from what is stored
  }
  RecordProperty("kills", kills);
  RecordProperty("saves", acknowledged);
  // Delays of at most 40 ms would fit about 62 rounds into 2500 ms, so 10 is a loose bound.
  EXPECT_GT(kills, 10);
  EXPECT_GT(acknowledged, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
