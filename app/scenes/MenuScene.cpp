/*
 * Builds the main menu on a single canvas: title, coin total, play, upgrade and settings buttons,
 * a grid of replay buttons, and the upgrade screen and settings panel that the menu opens. The
 * builders create the widgets from the content's layout and hand their pointers to MainMenuUI and
 * TrapUpgradeScreen, which hold them from then on. The player's gold is one shared variable behind
 * both coin totals and the upgrade screen. The level variables set on the menu at the end are how
 * the choice made here reaches the game scene.
 */
#include "app/scenes/MenuScene.h"

#include <algorithm>

#include "app/scenes/FrameworkAssembly.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/PlayerAssembly.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/SettingsPanelAssembly.h"
#include "app/scenes/TrapAssets.h"
#include "app/scenes/TrapSettings.h"
#include "app/scenes/UIKit.h"
#include "game/audio/SceneMusic.h"
#include "game/audio/SoundNames.h"
#include "game/level/MainGameSystem.h"
#include "game/level/MainMenuUI.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/AutoTextSingle.h"
#include "game/traps/TrapKindUpgrade.h"
#include "game/traps/TrapUpgradeScreen.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "platform/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::GameObject;

namespace {

// A coin and the total beside it, kept up to date by the saved variable.
void CoinTotal(GameObject& parent, const MenuCoinsLayout& layout, Engine::Variable<int>& total) {
  CoinIcon(parent, "CoinIcon", layout.icon, layout.iconColor);
  // The layout is const and shared, so a copy takes the pattern. The binder below is told not to
  // replace the full text, which goes with the label holding a {0} placeholder.
  UiText text = layout.total;
  text.text = "{0}";
  Engine::Text& label = TextElement(parent, "CoinTotal", text);
  label.font = kDisplayFont;
  label.alignment = Engine::Text::Alignment::MiddleLeft;
  auto& binder = label.gameObject().AddComponent<Tintmarch::Utility::AutoTextSingle>();
  binder.variable = &total;
  binder.replaceFullText = false;
}

// Returns the first card with this id, or null when there is none, a case the caller handles. The
// pointer leads into traps.cards, so it holds only while that list is unchanged.
const TrapCardContent* CardOf(const TrapsContent& traps, TrapId id) {
  for (const TrapCardContent& card : traps.cards)
    if (card.id == id) return &card;
  return nullptr;
}

// Stacks one card for each trap kind that has upgrade levels and records the labels and button of
// each in the screen's card list. The screen is returned inactive, to be shown by the menu.
TrapUpgradeScreen& UpgradeScreen(GameObject& canvas, const Content& content, TrapUpgradeSystem& upgrades,
                                 Engine::Variable<int>& gold, Engine::Variable<int>& spent) {
  const UpgradeScreenContent& u = content.menu.upgradeScreen;
  GameObject& root = Child(canvas, "UpgradeScreen");
  Stretch(root);
  root.AddComponent<Engine::Image>().color = u.backdrop;
  TextElement(root, "Title", u.title).font = kDisplayFont;
  CoinTotal(root, u.coins, gold);

  auto& screen = root.AddComponent<TrapUpgradeScreen>();
  screen.upgrades = &upgrades;
  screen.playerGold = &gold;
  screen.coinsSpent = &spent;
  screen.levelText = u.levelText;
  screen.costText = u.costText;
  screen.lastLevelText = u.lastLevelText;
  screen.changedColor = u.changedColor;
  screen.unchangedColor = u.unchangedColor;
  screen.buyColor = u.buy.color;
  screen.buyDisabledColor = u.buyDisabledColor;
  screen.buyTextColor = Engine::Color::white();
  screen.buyDisabledTextColor = u.buyDisabledTextColor;

  // The upper edge of the next card, while cards are placed by their centre. With a top of 300, a
  // height of 200 and a gap of 20, the first centre is at 200, the edge moves to 80, and the
  // second centre is at -20.
  float top = u.cardsTop;
  for (TrapId id : TrapUpgradeSystem::Kinds()) {
    const TrapKindUpgrade* kind = upgrades.KindUpgrade(id);
    // Skipping happens before the edge moves, so a kind left out leaves no hole in the stack. It
    // also means StatsAt(0) below is asked only of kinds that have a level 0.
    if (!kind || kind->LevelCount() == 0) continue;
    GameObject& card =
        Element(root, "Card" + ToText(id), {{0.5f, 0.5f}, {0, top - u.cardSize.y / 2}, u.cardSize});
    RoundedImage(card, u.cardColor).raycastTarget = false;
    top -= u.cardSize.y + u.cardGap;
    TrapUpgradeScreen::Card entry;
    entry.trapId = id;
    const TrapCardContent* look = CardOf(content.traps, id);
    auto& icon = Element(card, "Icon", u.icon).AddComponent<Engine::Image>();
    if (look) icon.sprite = look->trapSprite;
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    UiText name = u.name;
    // A kind without card content still gets a usable card: its id as the name, and an icon with
    // no sprite.
    name.text = look ? look->trapDisplayName : ToText(id);
    TextElement(card, "Name", name).font = kDisplayFont;
    entry.levelLabel = &TextElement(card, "Level", u.level);

    float y = u.rowsTop;
    // The stats of level 0 decide the rows, so a stat that first appears at a higher level gets
    // none.
    for (const TrapUpgradeStat& stat : kind->StatsAt(0)) {
      // A checked lookup: each stat name of level 0 needs its entry in the menu content's stats.
      const MenuStatContent& shown = u.stats.at(stat.name);
      // Shifts a copy of the row layout by this row's offset, leaving the shared layout as it was.
      // With rowsTop 40 and rowStep 30 the offsets run 40, 10, -20, each added to the y the layout
      // already has.
      auto at = [y](UiText text) {
        text.box.position.y += y;
        return text;
      };
      UiText label = at(u.rowLabel);
      label.text = shown.label;
      TextElement(card, "Label", label).alignment = Engine::Text::Alignment::MiddleLeft;
      TextElement(card, "Arrow", at(u.rowArrow));
      TrapUpgradeScreen::StatRow row;
      row.stat = stat.name;
      row.format = shown.format;
      row.current = &TextElement(card, "Now", at(u.rowCurrent));
      row.next = &TextElement(card, "Next", at(u.rowNext));
      entry.rows.push_back(std::move(row));
      y -= u.rowStep;
    }
    // The button starts with empty text; its label is kept as costLabel and its image as buyFace,
    // so the screen can change both.
    Engine::Button& buy = TextButton(card, "Buy", "", u.buy.box, u.buy.fontSize, u.buy.color);
    entry.buyButton = &buy;
    entry.buyFace = buy.gameObject().GetComponent<Engine::Image>();
    entry.costLabel = buy.gameObject().GetComponentInChildren<Engine::Text>();
    screen.cards.push_back(std::move(entry));
  }
  screen.closeButton = &TextButton(root, "Back", u.close.text, u.close.box, u.close.fontSize, u.close.color);
  // Done last, once the whole screen is built and wired, so the menu opens with it hidden.
  root.SetActive(false);
  return screen;
}

}  // namespace

MenuSceneParts BuildMenuScene(Engine::Scene& scene, const Content& content) {
  Engine::Assets& assets = Engine::Assets::Instance();
  LevelAssets level(assets);
  const MenuContent& m = content.menu;
  // A reference to the shared variable, not a copy, so the total on the menu and the one on the
  // upgrade screen follow the same number.
  Engine::Variable<int>& gold = assets.Variable<int>(SaveGameSystem::PLAYER_GOLD);
  TrapUpgradeSystem& upgrades = PrepareTrapUpgrades(content.traps, assets);

  scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
  // The loading screen's calm loop: the menu is a breather between levels.
  scene.CreateObject("MenuMusic").AddComponent<SceneMusic>().music = SoundNames::MENU_THEME;
  GameObject& canvas = scene.CreateObject("MenuCanvas");
  canvas.AddComponent<Engine::Canvas>().sortingOrder = 10;
  GameObject& background = Child(canvas, "Background");
  Stretch(background);
  background.AddComponent<Engine::Image>().color = m.background;
  TextElement(canvas, "Title", m.title).font = kDisplayFont;
  CoinTotal(canvas, m.coins, gold);

  MenuSceneParts parts;
  auto& menu = canvas.AddComponent<MainMenuUI>();
  parts.menu = &menu;
  Engine::Button& play = TextButton(canvas, "Play", m.play.text, m.play.box, m.play.fontSize, m.play.color);
  // The word sits high on the button, the level's name under it.
  if (auto* word = play.gameObject().GetComponentInChildren<Engine::Text>()) {
    word->font = kDisplayFont;
    Engine::RectTransform& at = Engine::RectTransform::Of(word->gameObject());
    // Raises the word by 12 percent of the button's height, on top of where the layout put it: 12
    // units on a button 100 high.
    at.SetAnchoredPosition(at.anchoredPosition() + Engine::Vector2{0, m.play.box.size.y * 0.12f});
  }
  menu.playButton = &play;
  // Added as a child only after the lookup above, so that lookup finds the button's own word and
  // not this label.
  menu.playLabel = &TextElement(play.gameObject(), "LevelName", m.playLevel);
  menu.playText = m.playLevel.text;
  menu.upgradeButton =
      &TextButton(canvas, "Upgrade", m.upgrade.text, m.upgrade.box, m.upgrade.fontSize, m.upgrade.color);
  menu.settingsButton =
      &TextButton(canvas, "Settings", m.settings.text, m.settings.box, m.settings.fontSize, m.settings.color);

  const int levels = static_cast<int>(content.level.levels.size());
  menu.levelCount = levels;
  GameObject& replays = Child(canvas, "Replays");
  Stretch(replays);
  menu.replayTitle = &TextElement(replays, "Title", m.replayTitle).gameObject();
  for (int i = 0; i < levels; ++i) {
    // Levels fill the grid row by row. The column count is a divisor here, so it must be at least
    // 1.
    const int row = i / m.replayColumns, column = i % m.replayColumns;
    // The last row may be short: 7 levels in 5 columns give rows of 5 and 2.
    const int inRow = std::min(m.replayColumns, levels - row * m.replayColumns);
    const float step = m.replay.box.size.x + m.replayGap;
    UiBox box = m.replay.box;
    box.anchor = {0.5f, 0.5f};
    // Centres each row on its own count. With a step of 120, a row of 2 sits at -60 and 60, and a
    // row of 5 runs from -240 to 240. Vertically, replayTop is the upper edge of the first row,
    // hence the half height taken off.
    box.position = {(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * step,
                    m.replayTop - m.replay.box.size.y / 2 -
                        static_cast<float>(row) * (m.replay.box.size.y + m.replayGap)};
    const std::string text = Engine::String::Format(m.replay.text, i + 1);
    // Buttons are added in level order, so a button's place in the list is its zero-based level
    // index, while its name and text show that index plus one.
    menu.replayButtons.emplace_back(
        &TextButton(replays, "Replay" + std::to_string(i + 1), text, box, m.replay.fontSize, m.replay.color));
  }

  parts.upgrades =
      &UpgradeScreen(canvas, content, upgrades, gold, assets.Variable<int>(TrapAssets::COINS_SPENT));
  // The settings the pause menu opens too, over the whole menu.
  parts.settings = BuildSettingsPanel(canvas, content.settingsPanel, content.strings);
  menu.upgradeScreen = &parts.upgrades->gameObject();
  menu.settingsPanel = parts.settings.panel;
  // BuildMainScene reads these same two variables, through LevelAssets over the same Assets
  // instance, to settle which level it sets up.
  menu.levelIndex = &level.levelIndex;
  menu.levelToPlay = &level.levelToPlay;
  menu.gameScene = m.gameScene;
  menu.fadeSystem = &BindScreenFade(assets);
  return parts;
}

}  // namespace Pitfray
