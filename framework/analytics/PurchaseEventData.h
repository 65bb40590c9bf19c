#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/analytics/AnalyticsData.h"
#include "framework/analytics/OfferEventData.h"
#include "framework/analytics/Receipt.h"

namespace Korvelsoft::Analytics {

// One purchase for analytics. It validates itself once, when made: the first problem is logged
// and `isValid` keeps the result; the handler drops invalid records. A receipt text that does
// not parse counts as no receipt (so the record is invalid and says why).
class PurchaseEventData {
 public:
  static constexpr const char* LOG_CATEGORY = "AnalyticsCore";
  static constexpr size_t MAX_TEXT_LENGTH = 100;

  // With an offer: the additional information is its "Tier", "Tier_Step" and "Time_Remaining".
  PurchaseEventData(double price, std::optional<std::string> productId, int quantity,
                    std::optional<std::string> revenueType, std::optional<std::string> currencyCode,
                    const std::optional<std::string>& receiptString, const OfferEventData& offer);
  // With extra event parameters, or none.
  PurchaseEventData(double price, std::optional<std::string> productId, int quantity,
                    std::optional<std::string> revenueType, std::optional<std::string> currencyCode,
                    const std::optional<std::string>& receiptString, std::optional<AnalyticsData> extraInfo);

  bool isValid = false;
  double price = 0.0;
  std::optional<std::string> productId;
  int quantity = 0;
  std::optional<std::string> revenueType;
  std::optional<std::string> currencyCode;
  std::optional<OfferEventData> offer;
  std::optional<AnalyticsData> additionalInfo;
  std::shared_ptr<const Receipt> receipt;

  // The checks in order; the first failure is logged and gives false.
  bool Validate() const;

 private:
  void ParseReceipt(const std::optional<std::string>& receiptString);
  static void LogFailedPurchaseDataValidation(const std::string& reason, const std::string& expected,
                                              const std::string& got);
};

}  // namespace Korvelsoft::Analytics
