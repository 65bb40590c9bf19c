/*
 * Holds the services in the order they were added and walks them in that order to initialize,
 * restart, disable and update them. AddService sorts out the updatable ones once, so the per-frame
 * pass needs no casts.
 */
#include "framework/core/ServiceLocator.h"

#include <algorithm>
#include <exception>

namespace Korvelsoft {

ServiceLocator::ServiceLocator(const std::vector<ServiceCreator*>& creators) {
  for (ServiceCreator* creator : creators)
    if (creator) AddService(creator->CreateService());
}

void ServiceLocator::Initialize() {
  // Services added from inside an Initialize are left to whoever added them.
  const size_t count = _services.size();
  for (size_t i = 0; i < count; ++i) {
    IKorvelService& service = *_services[i];
    try {
      service.Initialize();
    } catch (...) {
      // The original exception stays nested inside; the first failure ends the pass, leaving later
      // services uninitialized.
      std::throw_with_nested(
          std::runtime_error("Core Service failed to initialize: " + ShortTypeName(typeid(service))));
    }
  }
}

void ServiceLocator::AddService(std::shared_ptr<IKorvelService> service) {
  if (!service) return;
  auto same = [&](const std::shared_ptr<IKorvelService>& s) { return s.get() == service.get(); };
  // Compared by address, so a service handed in twice is updated only once per frame.
  if (std::any_of(_services.begin(), _services.end(), same)) return;
  if (auto* updatable = dynamic_cast<IUpdatable*>(service.get())) _updatableServices.push_back(updatable);
  _services.push_back(std::move(service));
}

void ServiceLocator::RestartServices() {
  // Indexed, with the size read anew each pass, because a service may add another meanwhile and
  // growth would invalidate iterators.
  for (size_t i = 0; i < _services.size(); ++i)
    if (auto* restartable = dynamic_cast<IRestartable*>(_services[i].get())) restartable->Restart();
}

void ServiceLocator::DisableServices() {
  for (size_t i = 0; i < _services.size(); ++i) _services[i]->Disable();
}

void ServiceLocator::UpdateServices() {
  for (size_t i = 0; i < _updatableServices.size(); ++i) _updatableServices[i]->Update();
}

}  // namespace Korvelsoft
