#pragma once
#include <vector>

#include "game/traps/TrapBuildPoint.h"
#include "game/traps/TrapBuildVisual.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/ui/UIEvent.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Transform;
}

namespace Pitfray {

class TrapBuildMenuMaker;
class TrapLimitter;

// Watches the player between waves and opens the build flow of the point the player has stood
// on for the set delay. Points are scanned from the highest index down, so where points overlap
// the later one wins. Points used in a break stay excluded until the next wave end.
class TrapBuildPointSystem : public Engine::Component {
 public:
  Engine::Reference<float> gridSize;  // authoring only
  Engine::Reference<float> detectionRadius;
  Engine::Reference<float> delayBeforeTriggeringBuildMenu;
  TrapBuildPointCollection* buildPoints = nullptr;
  Engine::Template<TrapBuildVisual> trapBuildVisualTemplate;
  // The player outlives the level's systems; its position is read every frame.
  Engine::Transform* playerTransform = nullptr;
  Engine::Ref<TrapBuildMenuMaker> buildMenuMaker;
  Engine::Reference<bool> waveStarted;
  Engine::Reference<bool> pickingTrapToBuild;
  Engine::GameEvent* waveEndEvent = nullptr;
  Engine::GameEvent* waveStartEvent = nullptr;
  // "TrapLimitter" and "trapLimitter" are authored names: keep the spelling.
  Engine::Ref<TrapLimitter> trapLimitter;
  // Invoked each time the build flow opens (the tutorials listen).
  Engine::UIEvent onEnterPointEvent;

  int CurrentBuildPointIndex() const { return currentBuildPointIndex; }
  const TrapBuildPoint& GetChosenPoint() const;
  bool IsBuildingOnWall() const;
  // Whether the player stands within the detection radius of point `index` (false for no point).
  bool IsPlayerOnPoint(int index) const;
  void AddTrapBuilt();
  void CanceledTrapBuilding();
  void ToggleTrapVisualSpots(bool state);
  // Tutorial controls: an index that matches no point (-1) disables every point.
  void DisableAllTrapExceptPoint(int index);
  void EnableAllTrapPoints();

  void OnWaveEnd();
  void OnWaveStart();

  bool needToReenter() const { return _needToReenter; }
  float triggerBuildTime() const { return _triggerBuildTime; }
  const std::vector<int>& trapsEntered() const { return _trapsEntered; }
  const std::vector<Engine::Ref<TrapBuildVisual>>& trapVisuals() const { return _trapVisuals; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  int PointCount() const;
  bool IsExcluded(int index) const;
  void ExitTest();
  void Detect();
  TrapBuildVisual* VisualAt(int index) const;

  bool _needToReenter = false;
  int currentBuildPointIndex = -1;
  float _triggerBuildTime = 0.0f;
  float _sqrDistance = 0.0f;
  std::vector<int> _trapsEntered;
  std::vector<Engine::Ref<TrapBuildVisual>> _trapVisuals;
};

}  // namespace Pitfray
