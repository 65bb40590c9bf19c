/*
 * Fills a grid with enemies by cycling through the content's kinds, then gives each one that has
 * health its own bar and lowers that health.
 */
#include "app/scenes/EnemyCrowd.h"

#include <string>

#include "game/combat/HealthBar.h"
#include "game/combat/HealthComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Pitfray {

std::vector<Enemy*> BuildEnemyCrowd(Engine::World& world, const LevelKit& kit, const LevelContent& content,
                                    Engine::Canvas& canvas, int count) {
  std::vector<std::string> kinds;
  for (const auto& [name, enemy] : content.enemies) kinds.push_back(name);
  std::vector<Enemy*> crowd;
  // With no kinds the modulo below would divide by zero.
  if (kinds.empty()) return crowd;
  for (int i = 0; i < count; ++i) {
    // Rows of 30, one unit apart: i = 31 gives x = 1 - 15 = -14 and z = 1 - 15 = -14.
    const Engine::Vector3 at(static_cast<float>(i % 30) - 15.0f, 0, static_cast<float>(i / 30) - 15.0f);
    Enemy& enemy = Engine::Instantiate(kit.EnemyTemplate(kinds[static_cast<size_t>(i) % kinds.size()]), at,
                                       Engine::Quaternion::identity());
    crowd.push_back(&enemy);
    // Alive and hurt, as the spawner and a first hit leave it, so its bar shows.
    if (HealthComponent* health = enemy.healthComponent) {
      health->AssignHealthBar(Engine::Instantiate(kit.Bar(), &canvas.transform()));
      // Seven tenths, multiplied first because 7 / 10 alone is 0 in whole numbers: 50 becomes 350
      // / 10 = 35.
      health->value = health->value * 7 / 10;
      health->UpdateComponent();
    }
  }
  return crowd;
}

}  // namespace Pitfray
