#pragma once
#include <memory>

#include "framework/core/IKorvelService.h"

namespace Korvelsoft {

// A settings asset that produces one service. Core creates its services from the list of
// creators in its asset, so a project composes its framework by editing that list.
class ServiceCreator {
 public:
  virtual ~ServiceCreator() = default;
  // A new service, or the creator itself (see NonOwning) when it is its own service.
  virtual std::shared_ptr<IKorvelService> CreateService() = 0;

 protected:
  // A handle that does not own: for an asset that hands out itself. Assets outlive Core.
  static std::shared_ptr<IKorvelService> NonOwning(IKorvelService& service) {
    return std::shared_ptr<IKorvelService>(std::shared_ptr<void>(), &service);
  }
};

}  // namespace Korvelsoft
