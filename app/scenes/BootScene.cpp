/*
 * Assembles the boot scene around one PitfrayLoader and hands it pointers to what it works with.
 * The framework is installed first, because the loader needs its save system, and the upgrade
 * settings are prepared before the loader gets them as a save section. Everything needed whatever
 * the start scene is set before the early return. Only a normal boot goes on to build the fade,
 * music, loading screen and consent dialog.
 */
#include "app/scenes/BootScene.h"

#include "app/scenes/FrameworkAssembly.h"
#include "app/scenes/GDPRPopupAssembly.h"
#include "app/scenes/PlayerAssembly.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/TrapAssets.h"
#include "app/scenes/TrapSettings.h"
#include "app/scenes/UIKit.h"
#include "framework/consent/GDPRPopup.h"
#include "game/audio/SceneMusic.h"
#include "game/audio/SoundNames.h"
#include "game/level/InstallFramework.h"
#include "game/level/PitfrayLoader.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/FillBarUI.h"
#include "game/traps/TrapUpgradeSaveSystem.h"
#include "platform/text/String.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::GameObject;

namespace {

// The bar's back with the fill inside it, empty until the loader fills it.
FillBarUI& LoadingBar(GameObject& parent, const BootContent& c) {
  GameObject& bar = Element(parent, "LoadingBar", c.bar);
  RoundedImage(bar, c.barBack);
  GameObject& fillObject = Child(bar, "Fill");
  // The margin is taken off twice, once for each side: a barMargin of 6 makes the fill 12 units
  // smaller than the bar both ways.
  Stretch(fillObject, {-2 * c.barMargin, -2 * c.barMargin});
  auto& fill = fillObject.AddComponent<Engine::Image>();
  // As a filled image the bar grows by showing a larger fraction from the left, so its rectangle
  // keeps its size while loading.
  fill.type = Engine::Image::Type::Filled;
  fill.fillMethod = Engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = static_cast<int>(Engine::Image::OriginHorizontal::Left);
  fill.color = c.barFill;
  fill.SetFillAmount(0.0f);
  auto& ui = bar.AddComponent<FillBarUI>();
  ui.fillBarImage = &fill;
  return ui;
}

}  // namespace

PitfrayLoader& BuildBootScene(Engine::Scene& scene, const Content& content, const SceneOptions& options) {
  Engine::Assets& assets = Engine::Assets::Instance();
  FrameworkInstallation framework =
      InstallFramework(scene, content.core, assets, ServiceCreatorsOf(content, assets));
  const BootContent& boot = content.boot;
  auto& loader = scene.CreateObject("PitfrayLoader").AddComponent<PitfrayLoader>();
  loader.saveGameSystem = &framework.saveGameSystem;
  // The upgrade levels' variables exist, with their starting levels, before their section loads
  // into them.
  auto& upgrades = assets.Settings<TrapUpgradeSaveSystem>(TrapAssets::TRAP_UPGRADE_SAVE_SYSTEM);
  // Preparing the upgrades is what creates their variables, so this call must stay ahead of any
  // loading.
  upgrades.upgrades = &PrepareTrapUpgrades(content.traps, assets);
  loader.otherSaveSections = {&upgrades};
  loader.analytics = &BindGameAnalytics(assets);
  loader.firstTimeUser = &assets.Variable<bool>(SaveGameSystem::FIRST_TIME_USER);
  loader.tutorialScene = boot.tutorialScene;
  loader.mainScene = boot.mainScene;
  loader.lastLoadingWait = boot.lastLoadingWait;
  loader.finalPause = boot.finalPause;
  loader.startLevelIndex = options.startLevelIndex;
  // Returning here leaves screenFadeSystem, loadingBar, loadingProgressText and gdprPopup as the
  // loader's own defaults. A setting that both ways of starting need belongs above this line.
  if (options.startScene != "Boot") {
    loader.startScene = options.startScene;
    return loader;
  }
  loader.screenFadeSystem = &BindScreenFade(assets);
  // The calm loop of the menus plays over the loading; the level's own takes over from it.
  scene.CreateObject("BootMusic").AddComponent<SceneMusic>().music = SoundNames::MENU_THEME;

  scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
  GameObject& screen = scene.CreateObject("LoadingScreen");
  screen.AddComponent<Engine::Canvas>().sortingOrder = 0;
  GameObject& background = Child(screen, "Background");
  Stretch(background);
  auto& backdrop = background.AddComponent<Engine::Image>();
  backdrop.color = boot.background;
  // The backdrop and the icons are decoration, so neither is a raycast target.
  backdrop.raycastTarget = false;
  TextElement(screen, "Title", boot.title).font = kDisplayFont;
  TextElement(screen, "Tagline", boot.tagline);
  // Distance from one icon's centre to the next: its width plus the gap.
  const float step = boot.iconBox.size.x + boot.iconGap;
  for (size_t i = 0; i < boot.icons.size(); ++i) {
    // A fresh copy for each icon, so the offsets do not add up from one to the next.
    UiBox box = boot.iconBox;
    // Centres the row on iconBox: with a step of 120, three icons get -120, 0 and 120, and two get
    // -60 and 60. The index is cast before the subtraction because unsigned numbers would wrap for
    // icons left of the middle.
    box.position.x += (static_cast<float>(i) - static_cast<float>(boot.icons.size() - 1) / 2) * step;
    auto& icon = Element(screen, "Icon", box).AddComponent<Engine::Image>();
    icon.sprite = boot.icons[i];
    icon.color = boot.iconColor;
    icon.preserveAspect = true;
    icon.raycastTarget = false;
  }
  loader.loadingBar = &LoadingBar(screen, boot);
  loader.loadingProgressText = &TextElement(screen, "Progress", boot.progress);

  // The hint on withdrawing consent is filled with the labels the settings themselves use, so
  // renaming one of them carries over to the dialog.
  const std::string withdraw =
      Engine::String::Format(boot.dialog.withdraw.text, content.strings.settingsShareAnalytics, content.pause.settings.text);
  loader.gdprPopup = &BuildGDPRPopup(scene, boot.dialog, content.consent.GdprText, withdraw,
                                     assets.Variable<bool>("GdprConsent"));
  return loader;
}

}  // namespace Pitfray
