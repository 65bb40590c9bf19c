#pragma once
#include <optional>
#include <string>

#include "platform/net/PropertyList.h"

namespace Engine {

// One revenue record: a "revenue_amount" event whose properties hold these fields as
// "$productId", "$quantity", "$price", "$revenueType", "$receipt", "$receiptSig", followed by
// `properties` (a property that repeats one of those names is left out: the record's own wins).
struct AmplitudeRevenue {
  std::string productId;
  int32_t quantity = 1;
  double price = 0.0;  // per unit
  std::string revenueType;
  std::optional<std::string> receipt;
  std::optional<std::string> receiptSignature;
  PropertyList properties;
};

}  // namespace Engine
