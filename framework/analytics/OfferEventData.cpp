#include "framework/analytics/OfferEventData.h"

#include <cmath>
#include <limits>

namespace Korvelsoft::Analytics {

OfferEventData::OfferEventData(std::string tier, int tierStep, std::chrono::duration<double> timeRemaining)
    : tier(std::move(tier)), tierStep(tierStep) {
  const double minutes = std::trunc(timeRemaining.count() / 60.0);
  // An int cannot hold every span: the far ends are clamped rather than undefined.
  constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  minutesRemaining =
      std::isnan(minutes) ? 0 : static_cast<int>(std::fmin(std::fmax(minutes, lowest), highest));
}

}  // namespace Korvelsoft::Analytics
