#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/IKorvelService.h"
#include "framework/core/ServiceCreator.h"
#include "framework/core/TypeName.h"
#include "framework/logging/DevLog.h"

namespace Korvelsoft {

// Core's registry of services: each service once (by identity), in insertion order.
class ServiceLocator {
 public:
  ServiceLocator() = default;
  // Creates the services at once, one per creator, in order; nothing is initialized yet.
  explicit ServiceLocator(const std::vector<ServiceCreator*>& creators);

  // Initializes every service present when the pass begins. The first failure stops the pass
  // with "Core Service failed to initialize: <type>", the service's error nested inside.
  void Initialize();

  // The one service that is a T; null (logged) when none is. Two or more is a usage error.
  template <class T>
  T* GetService() const {
    T* found = nullptr;
    for (const auto& service : _services) {
      if (T* t = dynamic_cast<T*>(service.get())) {
        if (found) throw std::logic_error("Sequence contains more than one matching element");
        found = t;
      }
    }
    if (!found) DevLog::LogError(CATEGORY, "Service of type " + ShortTypeName<T>() + " could not be found!");
    return found;
  }

  // A service already present is ignored.
  void AddService(std::shared_ptr<IKorvelService> service);
  void RestartServices();
  void DisableServices();
  void UpdateServices();

  const std::vector<std::shared_ptr<IKorvelService>>& services() const { return _services; }
  const std::vector<IUpdatable*>& updatableServices() const { return _updatableServices; }

 private:
  static constexpr const char* CATEGORY = "Core";

  std::vector<std::shared_ptr<IKorvelService>> _services;
  std::vector<IUpdatable*> _updatableServices;
};

}  // namespace Korvelsoft
