#pragma once

namespace Korvelsoft {
class Core;

namespace CoreInitialized {

// A settings asset Core runs at the end of its initialization, before the save sections load.
class CoreInitializedEventListener {
 public:
  virtual ~CoreInitializedEventListener() = default;
  virtual void OnInitialize(Core& core) = 0;
};

}  // namespace CoreInitialized
}  // namespace Korvelsoft
