#pragma once
#include <string>
#include <string_view>

namespace Pitfray {

// The game's persisted values; the defaults are a new player's.
struct SaveData {
  int playerGold = 0;
  int levelIndex = 0;
  bool firstTimeUser = true;
  int totalLevelsPlayed = 0;

  // Compact JSON, members in declaration order:
  // {"playerGold":0,"levelIndex":0,"firstTimeUser":true,"totalLevelsPlayed":0}
  std::string ToJson() const;
  // Members may come in any order, their names matched exactly first, else ignoring case; unknown
  // ones are ignored and missing ones keep the new-player values. Throws Engine::CodecError for
  // text that is not such an object (a member of the wrong type or out of range included).
  static SaveData FromJson(std::string_view text);

  bool operator==(const SaveData&) const = default;
};

}  // namespace Pitfray
