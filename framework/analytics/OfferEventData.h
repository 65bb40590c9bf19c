#pragma once
#include <chrono>
#include <string>

namespace Korvelsoft::Analytics {

// The offer that led to a purchase.
struct OfferEventData {
  // `minutesRemaining` is the whole minutes of `timeRemaining`, truncated toward zero.
  OfferEventData(std::string tier, int tierStep, std::chrono::duration<double> timeRemaining);

  std::string tier;
  int tierStep = 0;
  int minutesRemaining = 0;
};

}  // namespace Korvelsoft::Analytics
