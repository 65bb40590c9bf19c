// pitfray-soak [--game PATH] [--kills N] [--corruptions N] [--seed S] [--work DIR]
//
// Two soaks of the optimised game (default: build/release/bin/pitfray) and its save:
//   kills        the bot plays level after level and the game is killed (SIGKILL) at random
//                moments, during play and during its saves; after each kill the save must load
//                as a complete save, and neither the coin total nor the level index may go back.
//   corruptions  a store holding two complete saves is damaged at random (slot texts cut short,
//                bytes flipped, texts replaced, the slot number changed or its key renamed, the
//                database file cut or flipped) and the game started on it: it must never crash,
//                and while a slot still holds a complete save it must start from one of those
//                saves, never from new data.
// Prints the figures and exits 1 when anything was lost or crashed.
#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/CoreSettings.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SecureStorage.h"
#include "game/level/SaveData.h"
#include "platform/codec/Json.h"
#include "platform/content/ContentDocument.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

Korvelsoft::SecureStorageSettings g_settings;

struct Progress {
  int gold = 0;
  int level = 0;
};

// Starts the game; its output goes nowhere.
pid_t Spawn(const std::string& game, const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(game.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    perror("posix_spawn");
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits until the child ends or `limit` passes; true when it ended, with its status.
bool WaitFor(pid_t pid, std::chrono::microseconds limit, int& status) {
  const auto end = Clock::now() + limit;
  while (true) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The save as the game loads it: nullopt when the storage holds no complete save.
std::optional<Progress> LoadedProgress(const std::string& dir, std::string* problem = nullptr) {
  try {
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(dir);
    Engine::PlayerPrefs::Scope scope(store);
    Korvelsoft::SecureStorage storage(g_settings);
    storage.saveOnQuit = false;
    storage.Initialize();
    if (!Korvelsoft::SecureStorage::IsCompleteSave(*storage.data)) {
      if (problem) *problem = "no complete save loads";
      return std::nullopt;
    }
    auto wrapper = storage.GetObject<Korvelsoft::SaveDataWrapper>("SaveData", std::nullopt);
    if (!wrapper || !wrapper->data) return Progress{};
    Pitfray::SaveData data = Pitfray::SaveData::FromJson(*wrapper->data);
    return Progress{data.playerGold, data.levelIndex};
  } catch (const std::exception& e) {
    if (problem) *problem = e.what();
    return std::nullopt;
  }
}

// The coin totals of the ring's slots that hold complete saves, read without the game's logic.
std::set<int> DecodableSlots(const std::string& dir) {
  std::set<int> out;
  try {
    Engine::SqlitePreferenceStore store(dir);
    Korvelsoft::AESEncryption keystore;
    keystore.LoadData(g_settings.key1, g_settings.key2);
    for (int slot = 0; slot <= g_settings.backupSlots; ++slot) {
      const std::string text = store.GetString(Korvelsoft::SecureStorage::SlotKey(g_settings.preferenceKey, slot));
      auto read = Korvelsoft::SecureStorage::DecodeData(text, g_settings.compressed, keystore.Cipher(),
                                                        static_cast<size_t>(g_settings.maxSaveBytes));
      if (!read.value || !Korvelsoft::SecureStorage::IsCompleteSave(*read.value)) continue;
      int gold = 0;
      if (const std::string* section = read.value->Find("SaveData")) {
        auto wrapper = Korvelsoft::SerializationUtility::DeserializeFromBase64<Korvelsoft::SaveDataWrapper>(
            *section, std::nullopt, false, nullptr);
        try {
          if (wrapper && wrapper->data) gold = Pitfray::SaveData::FromJson(*wrapper->data).playerGold;
        } catch (const std::exception&) {
          continue;  // the game starts that section new: not a save of progress
        }
      }
      out.insert(gold);
    }
  } catch (const std::exception&) {
    // A store that cannot be read holds no decodable slot.
  }
  return out;
}

int ReportedStartTotal(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  Engine::JsonValue report = Engine::Json::Parse(text.str());
  const Engine::JsonValue* total = report.Find("coinTotalAtStart");
  return total ? static_cast<int>(total->GetInt64()) : -1;
}

struct Soak {
  std::string game;
  int lastLevel = 0;  // the index of the content's last level
  fs::path work;
  std::mt19937_64 random;
  int losses = 0;

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

  void Loss(const std::string& what) {
    ++losses;
    std::cerr << "LOSS: " << what << "\n";
  }

  std::vector<std::string> PlayArgs(const std::string& dir, int levels) {
    // Seeds from a small set: a run's length then varies little around the estimate.
    return {"--headless", "--autoplay", "--levels", std::to_string(levels), "--seed",
            std::to_string(random() % 8), "--save-dir", dir};
  }

  // Plays to the end; the time it took.
  std::chrono::microseconds PlayThrough(const std::string& dir, int levels) {
    const auto start = Clock::now();
    int status = 0;
    pid_t pid = Spawn(game, PlayArgs(dir, levels));
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Loss("a full run ended with " + Describe(status));
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  }

  void Kills(int count) {
    const std::string dir = (work / "kills").string();
    fs::remove_all(dir);
    // How long a run takes grows with the level; the estimate follows the runs that finished.
    double estimate = static_cast<double>(PlayThrough(dir, 1).count());
    std::optional<Progress> last = LoadedProgress(dir);
    if (!last) Loss("the first save does not load");
    int kills = 0, finished = 0, savesSeen = 0;
    const Progress first = last.value_or(Progress{});
    for (int i = 0; i < count; ++i) {
      // A quarter of the runs play to the end (and save on quitting); of the rest, a third are
      // killed about when that save happens, the others anywhere in the run.
      const int mode = Uniform(0, 3);
      const double fraction = mode == 0   ? 100.0
                              : mode == 1 ? std::uniform_real_distribution<double>(0.85, 1.15)(random)
                                          : std::uniform_real_distribution<double>(0.0, 1.2)(random);
      const auto delay = std::chrono::microseconds(static_cast<int64_t>(estimate * fraction));
      const auto start = Clock::now();
      pid_t pid = Spawn(game, PlayArgs(dir, 1));
      int status = 0;
      if (WaitFor(pid, delay, status)) {
        ++finished;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
          Loss("run " + std::to_string(i) + " ended with " + Describe(status));
        const double took = static_cast<double>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
        estimate = 0.7 * estimate + 0.3 * took;
      } else {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ++kills;
      }
      std::string problem;
      std::optional<Progress> now = LoadedProgress(dir, &problem);
      if (!now) {
        Loss("after run " + std::to_string(i) + " the save does not load: " + problem);
        continue;
      }
      // An index past the last level plays the last level again and is stored as that one.
      if (now->gold < last->gold || std::min(now->level, lastLevel) < std::min(last->level, lastLevel))
        Loss("after run " + std::to_string(i) + " progress went back: coins " + std::to_string(last->gold) +
             " -> " + std::to_string(now->gold) + ", level " + std::to_string(last->level) + " -> " +
             std::to_string(now->level));
      if (now->gold != last->gold || now->level != last->level) ++savesSeen;
      last = now;
    }
    std::cout << "kills: " << kills << " SIGKILLs, " << finished << " runs played to the end, " << savesSeen
              << " runs left a newer save, coins " << first.gold << " -> " << last->gold << ", level index "
              << first.level << " -> " << last->level << "\n";
  }

  enum Kind { CUT_TEXT, FLIP_TEXT, REPLACE_TEXT, SLOT_NUMBER, CUT_FILE, FLIP_FILE, KINDS };
  static constexpr const char* KIND_NAMES[KINDS] = {"slot text cut short", "slot text bytes flipped",
                                                    "slot text replaced", "slot number changed",
                                                    "database file cut short", "database file bytes flipped"};

  std::string SlotKey(int slot) { return Korvelsoft::SecureStorage::SlotKey(g_settings.preferenceKey, slot); }

  void Damage(const std::string& dir, Kind kind) {
    const fs::path file = fs::path(dir) / Engine::SqlitePreferenceStore::FILE_NAME;
    if (kind == CUT_FILE || kind == FLIP_FILE) {
      const auto size = fs::file_size(file);
      if (kind == CUT_FILE) {
        fs::resize_file(file, static_cast<uintmax_t>(Uniform(0, static_cast<int>(size))));
      } else {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        for (int n = Uniform(1, 8); n > 0; --n) {
          f.seekp(Uniform(0, static_cast<int>(size) - 1));
          f.put(static_cast<char>(Uniform(0, 255)));
        }
      }
      return;
    }
    Engine::SqlitePreferenceStore store(dir);
    const std::string key = SlotKey(Uniform(0, g_settings.backupSlots));
    std::string text = store.GetString(key);
    switch (kind) {
      case CUT_TEXT:
        store.SetString(key, text.substr(0, static_cast<size_t>(Uniform(0, static_cast<int>(text.size())))));
        break;
      case FLIP_TEXT:
        for (int n = Uniform(1, 4); n > 0 && !text.empty(); --n)
          text[static_cast<size_t>(Uniform(0, static_cast<int>(text.size()) - 1))] ^=
              static_cast<char>(1 << Uniform(0, 7));
        store.SetString(key, text);
        break;
      case REPLACE_TEXT:
        switch (Uniform(0, 3)) {
          case 0:
            store.DeleteKey(key);
            break;
          case 1:
            store.SetString(key, "");
            break;
          case 2:
            store.SetString(key, store.GetString(SlotKey(0)) + store.GetString(SlotKey(1)));
            break;
          default: {
            std::string junk(static_cast<size_t>(Uniform(1, 400)), 'A');
            for (char& c : junk) c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="[Uniform(0, 64)];
            store.SetString(key, junk);
          }
        }
        break;
      case SLOT_NUMBER: {
        const std::string number = g_settings.preferenceKey + Korvelsoft::SecureStorage::SLOT_KEY;
        const int choice = Uniform(0, 5);
        if (choice == 0) {
          store.DeleteKey(number);
        } else if (choice == 1) {
          // One bit flipped in the key's name.
          const int value = store.GetInt(number, 0);
          std::string renamed = number;
          renamed[static_cast<size_t>(Uniform(0, static_cast<int>(renamed.size()) - 1))] ^=
              static_cast<char>(1 << Uniform(0, 6));
          store.DeleteKey(number);
          store.SetInt(renamed, value);
        } else if (choice == 2) {
          store.SetString(number, "1");  // the right value as the wrong kind
        } else {
          const int values[] = {INT32_MAX, INT32_MIN, -1, 2, 5, Uniform(-1000, 1000)};
          store.SetInt(number, values[Uniform(0, 5)]);
        }
        break;
      }
      default:
        break;
    }
    store.Flush();
  }

  void Corruptions(int count) {
    const std::string base = (work / "corrupt-base").string();
    fs::remove_all(base);
    PlayThrough(base, 1);
    PlayThrough(base, 1);
    if (DecodableSlots(base).size() < 2) Loss("the base store should hold two different complete saves");
    std::map<int, int> tried;
    int withDecodable = 0, fresh = 0, refusedStore = 0;
    const std::string dir = (work / "corrupt").string();
    for (int i = 0; i < count; ++i) {
      fs::remove_all(dir);
      fs::create_directories(dir);
      fs::copy_file(fs::path(base) / Engine::SqlitePreferenceStore::FILE_NAME,
                    fs::path(dir) / Engine::SqlitePreferenceStore::FILE_NAME);
      std::vector<Kind> kinds{static_cast<Kind>(Uniform(0, KINDS - 1))};
      if (Uniform(0, 3) == 0) kinds.push_back(static_cast<Kind>(Uniform(0, SLOT_NUMBER)));
      std::string applied;
      for (Kind kind : kinds) {
        try {
          Damage(dir, kind);
        } catch (const std::exception&) {
          // A database already damaged by the first step may refuse the second.
        }
        ++tried[kind];
        applied += std::string(applied.empty() ? "" : " + ") + KIND_NAMES[kind];
      }
      const std::set<int> decodable = DecodableSlots(dir);
      if (!decodable.empty()) ++withDecodable;
      const std::string report = dir + "/report.json";
      pid_t pid = Spawn(game, {"--headless", "--max-seconds", "1", "--save-dir", dir, "--report", report});
      int status = 0;
      waitpid(pid, &status, 0);
      const bool exited = WIFEXITED(status);
      if (exited && WEXITSTATUS(status) == 2 && decodable.empty()) {
        ++refusedStore;  // a database that cannot even be opened: refused with one line
        continue;
      }
      if (!exited || WEXITSTATUS(status) != 0) {
        Loss("corruption " + std::to_string(i) + " (" + applied + "): the game " + Describe(status));
        continue;
      }
      const int start = ReportedStartTotal(report);
      if (!decodable.empty() && !decodable.count(start))
        Loss("corruption " + std::to_string(i) + " (" + applied + "): started with " + std::to_string(start) +
             " coins although a slot held a complete save");
      if (decodable.empty()) ++fresh;
    }
    std::cout << "corruptions: " << count << " tried (";
    for (int k = 0; k < KINDS; ++k) std::cout << (k ? ", " : "") << tried[k] << " " << KIND_NAMES[k];
    std::cout << "); " << withDecodable << " left a complete slot and started from it, " << fresh
              << " left none and started new, " << refusedStore << " unopenable stores refused\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Kills the game and damages its store at random; checks that no save is lost.", "pitfray-soak"};
  Soak soak;
  soak.game = (fs::path(argv[0]).parent_path() / "pitfray").string();
  int kills = 300, corruptions = 500;
  uint64_t seed = std::random_device{}();
  std::string work = (fs::temp_directory_path() / ("pitfray-soak-" + std::to_string(getpid()))).string();
  app.add_option("--game", soak.game, "The game's executable (the optimised build)");
  app.add_option("--kills", kills, "Runs to start (and mostly kill)");
  app.add_option("--corruptions", corruptions, "Damaged stores to start the game on");
  app.add_option("--seed", seed, "Seed of the soak's random choices");
  app.add_option("--work", work, "Folder for the stores (removed at the end)");
  CLI11_PARSE(app, argc, argv);
  Engine::Debug::SetQuiet(true);
  g_settings = Korvelsoft::LoadCoreSettings(std::string(PITFRAY_SOURCE_CONTENT) + "/settings/core.json").secure;
  soak.work = work;
  soak.lastLevel = static_cast<int>(
      Engine::ContentDocument::Load(std::string(PITFRAY_SOURCE_CONTENT) + "/levels.json", "levels.json")
          .root()["levels"]
          .size()) - 1;
  soak.random.seed(seed);
  std::cout << "seed: " << seed << "\n";
  if (kills > 0) soak.Kills(kills);
  if (corruptions > 0) soak.Corruptions(corruptions);
  std::cout << "losses: " << soak.losses << "\n";
  fs::remove_all(work);
  return soak.losses == 0 ? 0 : 1;
}
