/*
 * Gathers the sound names in one place, so that code refers to a constant and a typing error fails
 * to compile instead of staying silent in play. Effects and stings are started with Audio::Play,
 * and music loops with Audio::PlayMusic. The constants are plain text, so they also serve as
 * defaults for string fields that a scene may override, as in ButtonSound.
 */
#pragma once
#include <array>

namespace Pitfray {

// The names of content/sounds.json the game plays. A name missing from the bank is warned about
// once and stays silent.
struct SoundNames {
  static constexpr const char* THROW = "throw";
  static constexpr const char* WEAPON_RETURN = "weapon_return";
  static constexpr const char* WEAPON_CATCH = "weapon_catch";
  static constexpr const char* ENEMY_HIT = "enemy_hit";
  static constexpr const char* PLAYER_HURT = "player_hurt";
  // One beat of the heartbeat: LevelSounds plays it again at each interval, so it is not a loop
  // itself.
  static constexpr const char* LOW_HEALTH_WARNING = "low_health_warning";
  static constexpr const char* COIN_DROP = "coin_drop";
  static constexpr const char* COIN_PICKUP = "coin_pickup";
  static constexpr const char* BUILD_POINT_ENTER = "build_point_enter";
  static constexpr const char* CARD_PICK = "card_pick";
  static constexpr const char* TRAP_BUILT = "trap_built";
  static constexpr const char* TRAP_REPLACED = "trap_replaced";
  static constexpr const char* SPINNER_WHIRR = "spinner_whirr";
  static constexpr const char* FIRE_PIT_WARNING = "fire_pit_warning";
  static constexpr const char* FIRE_PIT_BURST = "fire_pit_burst";
  static constexpr const char* BARREL_FUSE = "barrel_fuse";
  static constexpr const char* BARREL_EXPLOSION = "barrel_explosion";
  static constexpr const char* ROUND_START = "round_start";
  // Left out after the last round, where VICTORY takes its place.
  static constexpr const char* ROUND_END = "round_end";
  // Played together with VICTORY_STING when the level is won, so the two are heard as one; DEFEAT
  // pairs with DEFEAT_STING in the same way.
  static constexpr const char* VICTORY = "victory";
  static constexpr const char* DEFEAT = "defeat";
  // Also the sample that the settings panel plays while the effects slider moves.
  static constexpr const char* BUTTON_CLICK = "button_click";
  static constexpr const char* PAUSE = "pause";

  // Not for menus alone: LevelSounds fades it in under the result screen.
  static constexpr const char* MENU_THEME = "menu_theme";
  static constexpr const char* LEVEL_THEME = "level_theme";
  static constexpr const char* VICTORY_STING = "victory_sting";
  static constexpr const char* DEFEAT_STING = "defeat_sting";

  // Lists every name above, effects and music alike, for code that needs to go through them all.
  // The array's size follows from the list, but the list is kept by hand: a new constant must be
  // added here too, or a loop over ALL passes it by.
  static constexpr std::array ALL{THROW,           WEAPON_RETURN,    WEAPON_CATCH,  ENEMY_HIT,
                                  PLAYER_HURT,     LOW_HEALTH_WARNING, COIN_DROP,   COIN_PICKUP,
                                  BUILD_POINT_ENTER, CARD_PICK,      TRAP_BUILT,    TRAP_REPLACED,
                                  SPINNER_WHIRR,   FIRE_PIT_WARNING, FIRE_PIT_BURST, BARREL_FUSE,
                                  BARREL_EXPLOSION, ROUND_START,     ROUND_END,     VICTORY,
                                  DEFEAT,          BUTTON_CLICK,     PAUSE,         MENU_THEME,
                                  LEVEL_THEME,     VICTORY_STING,    DEFEAT_STING};
};

}  // namespace Pitfray
