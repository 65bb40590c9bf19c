#pragma once
#include <map>
#include <string>

#include "app/content/LevelContent.h"
#include "app/scenes/LevelAssets.h"
#include "game/coins/CoinScript.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthBar.h"
#include "game/combat/Projectile.h"
#include "game/presentation/VFXObject.h"
#include "platform/engine/Template.h"

namespace Pitfray {

// The templates a level spawns, made from content once per level build: enemies, their
// projectiles, effects, the coin and the health bar. Pools key on template objects, so every
// spawn of one kind uses the same template.
class LevelKit {
 public:
  LevelKit(const LevelContent& content, LevelAssets& assets);

  const Engine::Template<Enemy>& EnemyTemplate(const std::string& name) const { return _enemies.at(name); }
  const Engine::Template<VFXObject>& Effect(const std::string& name) const { return _effects.at(name); }
  const Engine::Template<Projectile>& ProjectileTemplate(const std::string& name) const {
    return _projectiles.at(name);
  }
  const Engine::Template<CoinScript>& Coin() const { return _coin; }
  // Enemies' bars: red, shown once hurt. The hero's: green, always shown.
  const Engine::Template<HealthBar>& Bar() const { return _bar; }
  const Engine::Template<HealthBar>& HeroBar() const { return _heroBar; }
  // The wave lists of every level, with the enemy templates of this kit.
  const std::vector<std::shared_ptr<const SpawnWaveData>>& Levels() const { return _levels; }

 private:
  Engine::Template<VFXObject> MakeEffect(const EffectContent& c) const;
  Engine::Template<Projectile> MakeProjectile(const ProjectileContent& c);
  Engine::Template<Enemy> MakeEnemy(const EnemyContent& c);
  Engine::Template<CoinScript> MakeCoin(const CoinContent& c);
  static Engine::Template<HealthBar> MakeBar(const HealthBarContent& c, Engine::Color fill, bool hideWhenFull);

  const LevelContent& _content;
  LevelAssets& _assets;
  std::map<std::string, Engine::Template<VFXObject>> _effects;
  std::map<std::string, Engine::Template<Projectile>> _projectiles;
  std::map<std::string, Engine::Template<Enemy>> _enemies;
  Engine::Template<CoinScript> _coin;
  Engine::Template<HealthBar> _bar, _heroBar;
  std::vector<std::shared_ptr<const SpawnWaveData>> _levels;
};

}  // namespace Pitfray
