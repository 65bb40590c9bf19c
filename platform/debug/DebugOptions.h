#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

// The debug options of a world: hooks that game code registers by name for the options panel
// to list. An option is a switch (on or off), an action, or a choice among named values. One
// that changes the save is marked in the panel and logged through the engine logger whenever it
// is used, so a save touched by a cheat can be told from one that was played. Registering a
// name again replaces the earlier option of that name.
class DebugOptions final : public WorldModule {
 public:
  static constexpr const char* LOG_TAG = "DebugOptions";
  enum class Kind : uint8_t { Toggle, Action, Choice };

  struct Option {
    int id = 0;
    std::string name;
    Kind kind = Kind::Action;
    bool changesSave = false;
    std::function<bool()> isOn;        // Toggle
    std::function<void(bool)> setOn;   // Toggle
    std::function<void()> run;         // Action
    std::vector<std::string> choices;  // Choice
    std::function<int()> chosen;       // Choice: the index shown as current, -1 for none
    std::function<void(int)> choose;   // Choice
  };

  // Keeps an option registered; the option goes when its handle does.
  class Handle {
   public:
    Handle() = default;
    Handle(DebugOptions& owner, int id) : _owner(&owner), _id(id) {}
    Handle(Handle&& other) noexcept { *this = std::move(other); }
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }
    void Reset();
    int id() const { return _id; }

   private:
    DebugOptions* _owner = nullptr;
    int _id = 0;
  };

  explicit DebugOptions(World&) {}

  // The options of the current world (made on first use); null without a world.
  static DebugOptions* Current();

  Handle AddToggle(std::string name, std::function<bool()> isOn, std::function<void(bool)> setOn,
                   bool changesSave = false);
  Handle AddAction(std::string name, std::function<void()> run, bool changesSave = false);
  Handle AddChoice(std::string name, std::vector<std::string> choices, std::function<int()> chosen,
                   std::function<void(int)> choose, bool changesSave = false);
  void Remove(int id);

  // In the order they were registered.
  const std::vector<Option>& options() const { return _options; }
  const Option* Find(std::string_view name) const;
  const Option* Get(int id) const;
  // Changes whenever an option comes or goes.
  uint64_t version() const { return _version; }

  // What the panel does: a switch flips, an action runs, a choice takes its index. An option
  // that changes the save is logged first; a hook that throws is logged and the game goes on.
  void Use(int id);
  void Choose(int id, int index);
  bool IsOn(int id) const;
  int Chosen(int id) const;

 private:
  Handle Add(Option option);
  void LogSaveChange(const Option& option, std::string_view detail) const;

  std::vector<Option> _options;
  int _nextId = 1;
  uint64_t _version = 1;
};

}  // namespace Engine
