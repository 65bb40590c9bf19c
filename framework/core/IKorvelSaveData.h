#pragma once

namespace Korvelsoft {

class ISaveDataHandler;

// The save data of a service: learns its owner when it is created or loaded.
class IKorvelSaveData {
 public:
  virtual ~IKorvelSaveData() = default;
  virtual void Initialize(ISaveDataHandler& handler) = 0;
};

}  // namespace Korvelsoft
