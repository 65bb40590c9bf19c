#pragma once

namespace Korvelsoft {

// Every framework service. Services are created by ServiceCreator assets and owned by Core's
// ServiceLocator.
class IKorvelService {
 public:
  virtual ~IKorvelService() = default;
  virtual void Initialize() = 0;
  virtual void Disable() = 0;
  virtual bool IsInitialized() const = 0;
};

// Optional: a service the framework updates once per frame.
class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void Update() = 0;
};

// Optional: a service that takes part in Core::Restart.
class IRestartable {
 public:
  virtual ~IRestartable() = default;
  virtual void Restart() = 0;
};

}  // namespace Korvelsoft
