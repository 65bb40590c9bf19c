// The shipped sounds as the game asks for them: every name it plays is in content/sounds.json.
#include <gtest/gtest.h>

#include <string>

#include "AudioFixture.h"
#include "app/content/Content.h"
#include "game/audio/SoundNames.h"

namespace Pitfray::Testing {
namespace {

TEST(SoundsContentTest, EverySoundTheGameAndItsEnemiesNameIsInTheShippedBank) {
  const auto bank = GameBank();
  for (const char* name : SoundNames::ALL) EXPECT_GE(bank->Find(name), 0) << name;
  const Content content = LoadContent(PITFRAY_SOURCE_DIR "/content");
  ASSERT_FALSE(content.level.enemies.empty());
  for (const auto& [kind, enemy] : content.level.enemies) {
    EXPECT_GE(bank->Find(enemy.hitSound), 0) << kind << ": " << enemy.hitSound;
    EXPECT_GE(bank->Find(enemy.deathSound), 0) << kind << ": " << enemy.deathSound;
  }
  // Loops where the game holds them, one-shots elsewhere.
  EXPECT_TRUE(bank->clip(bank->Find(SoundNames::SPINNER_WHIRR)).loop);
  EXPECT_TRUE(bank->clip(bank->Find(SoundNames::LEVEL_THEME)).loop);
  EXPECT_TRUE(bank->clip(bank->Find(SoundNames::MENU_THEME)).loop);
  EXPECT_TRUE(bank->clip(bank->Find(SoundNames::VICTORY_STING)).sting);
  EXPECT_TRUE(bank->clip(bank->Find(SoundNames::DEFEAT_STING)).sting);
  EXPECT_EQ(bank->clip(bank->Find(SoundNames::BUTTON_CLICK)).category, Engine::AudioCategory::Interface)
      << "clicks go on under the pause menu";
  EXPECT_EQ(bank->clip(bank->Find(SoundNames::PAUSE)).category, Engine::AudioCategory::Interface);
}

}  // namespace
}  // namespace Pitfray::Testing
