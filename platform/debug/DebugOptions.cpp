/*
 * Keeps a list of named debug options, each a toggle, an action or a choice backed by callbacks,
 * and runs those callbacks on request. Add gives an option a fresh id and returns a Handle whose
 * Reset takes the option out again. Use and Choose look an option up by id, log a warning if it
 * changes the save, then call it through CallHook; IsOn and Chosen ask the callbacks for the
 * current state, which is not stored here. The version number rises whenever the list changes.
 */
#include "platform/debug/DebugOptions.h"

#include <algorithm>

#include "platform/engine/CallHook.h"
#include "platform/engine/Debug.h"

namespace Engine {

DebugOptions::Handle& DebugOptions::Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    // The option this handle held is removed before the new one is taken over; otherwise its id
    // would be lost and the option would stay listed.
    Reset();
    _owner = other._owner;
    _id = other._id;
    // The emptied handle no longer has an owner, so a Reset on it cannot remove the option that
    // has moved here.
    other._owner = nullptr;
    other._id = 0;
  }
  return *this;
}

// Clearing the owner makes a second call do nothing.
void DebugOptions::Handle::Reset() {
  if (_owner) _owner->Remove(_id);
  _owner = nullptr;
  _id = 0;
}

DebugOptions* DebugOptions::Current() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetModule<DebugOptions>() : nullptr;
}

// An option with a name already in use replaces the old one in its place in the list, but under a
// new id. If id 1 is replaced by id 2, the first handle's Remove(1) finds nothing and leaves the
// newcomer alone.
DebugOptions::Handle DebugOptions::Add(Option option) {
  option.id = _nextId++;
  // Kept aside because `option` is moved from before the handle is made.
  const int id = option.id;
  auto same =
      std::find_if(_options.begin(), _options.end(), [&](const Option& o) { return o.name == option.name; });
  if (same != _options.end())
    *same = std::move(option);
  else
    _options.push_back(std::move(option));
  ++_version;
  return Handle(*this, id);
}

DebugOptions::Handle DebugOptions::AddToggle(std::string name, std::function<bool()> isOn,
                                             std::function<void(bool)> setOn, bool changesSave) {
  Option o;
  o.name = std::move(name);
  o.kind = Kind::Toggle;
  o.changesSave = changesSave;
  o.isOn = std::move(isOn);
  o.setOn = std::move(setOn);
  return Add(std::move(o));
}

DebugOptions::Handle DebugOptions::AddAction(std::string name, std::function<void()> run, bool changesSave) {
  Option o;
  o.name = std::move(name);
  o.kind = Kind::Action;
  o.changesSave = changesSave;
  o.run = std::move(run);
  return Add(std::move(o));
}

DebugOptions::Handle DebugOptions::AddChoice(std::string name, std::vector<std::string> choices,
                                             std::function<int()> chosen, std::function<void(int)> choose,
                                             bool changesSave) {
  Option o;
  o.name = std::move(name);
  o.kind = Kind::Choice;
  o.changesSave = changesSave;
  o.choices = std::move(choices);
  o.chosen = std::move(chosen);
  o.choose = std::move(choose);
  return Add(std::move(o));
}

void DebugOptions::Remove(int id) {
  // An id that is already gone, such as a replaced option's, leaves the version as it was.
  if (std::erase_if(_options, [id](const Option& o) { return o.id == id; }) > 0) ++_version;
}

const DebugOptions::Option* DebugOptions::Find(std::string_view name) const {
  for (const Option& o : _options)
    if (o.name == name) return &o;
  return nullptr;
}

// The pointer leads into the list and holds only until an option is added or removed. An unknown
// id gives null.
const DebugOptions::Option* DebugOptions::Get(int id) const {
  for (const Option& o : _options)
    if (o.id == id) return &o;
  return nullptr;
}

// Called before the option's callback runs, so the warning comes ahead of anything the callback
// logs.
void DebugOptions::LogSaveChange(const Option& option, std::string_view detail) const {
  if (!option.changesSave) return;
  std::string text = "The debug option \"" + option.name + "\"";
  if (!detail.empty()) text.append(" (").append(detail).append(")");
  text += " changes the save";
  Debug::Log(LogType::Warning, LOG_TAG, text);
}

void DebugOptions::Use(int id) {
  const Option* found = Get(id);
  if (!found) return;
  // A copy: the hook may register or remove options.
  const Option o = *found;
  CallHook(LOG_TAG, "unknown exception in a debug option", [&] {
    switch (o.kind) {
      case Kind::Toggle: {
        // Asks for the present state and turns it round; a toggle without `isOn` counts as off and
        // is switched on.
        const bool on = !(o.isOn && o.isOn());
        LogSaveChange(o, on ? "on" : "off");
        if (o.setOn) o.setOn(on);
        break;
      }
      case Kind::Action:
        LogSaveChange(o, {});
        if (o.run) o.run();
        break;
      case Kind::Choice: {
        // Also keeps the remainder below from dividing by zero.
        if (o.choices.empty()) break;
        // Steps to the next choice and wraps: with three choices 0 leads to 1 and 2 back to 0. A
        // chosen index of -1 or lower is raised to -1, so the step starts at 0.
        const int next = (std::max(Chosen(id), -1) + 1) % static_cast<int>(o.choices.size());
        LogSaveChange(o, o.choices[static_cast<size_t>(next)]);
        if (o.choose) o.choose(next);
        break;
      }
    }
  });
}

// Sets a choice directly instead of stepping. An unknown id, an option of another kind or an index
// outside the list is ignored without a log.
void DebugOptions::Choose(int id, int index) {
  const Option* found = Get(id);
  if (!found || found->kind != Kind::Choice || index < 0 || index >= static_cast<int>(found->choices.size()))
    return;
  // Copied for the same reason as in Use: the callback may change the list `found` points into.
  const Option o = *found;
  CallHook(LOG_TAG, "unknown exception in a debug option", [&] {
    LogSaveChange(o, o.choices[static_cast<size_t>(index)]);
    if (o.choose) o.choose(index);
  });
}

bool DebugOptions::IsOn(int id) const {
  const Option* o = Get(id);
  // Remains the answer for an unknown id, another kind or a missing callback, and also if the
  // callback throws before the assignment.
  bool on = false;
  if (o && o->kind == Kind::Toggle && o->isOn)
    CallHook(LOG_TAG, "unknown exception", [&] { on = o->isOn(); });
  return on;
}

// Gives -1 when there is no answer. The callback's index is returned without a range check, so a
// caller must check it before indexing `choices`; Use brings it into range itself.
int DebugOptions::Chosen(int id) const {
  const Option* o = Get(id);
  int chosen = -1;
  if (o && o->kind == Kind::Choice && o->chosen)
    CallHook(LOG_TAG, "unknown exception", [&] { chosen = o->chosen(); });
  return chosen;
}

}  // namespace Engine
