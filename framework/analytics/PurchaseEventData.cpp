/*
 * Builds a purchase record and judges it once. Both constructors store their arguments, let
 * ParseReceipt turn the receipt text into a typed receipt or null, and then run Validate over the
 * stored members, so the receipt has to be parsed first. Validate stops at the first failed check;
 * the local helpers test and measure text and format the rejected value for the log.
 */
#include "framework/analytics/PurchaseEventData.h"

#include <charconv>
#include <cmath>

#include "framework/logging/DevLog.h"

namespace Korvelsoft::Analytics {
namespace {

// Only ASCII whitespace counts as blank; a non-breaking space, for instance, is text.
bool IsBlank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// The quotes tell an empty text from an absent one in the log.
std::string Quoted(const std::optional<std::string>& text) {
  return text ? "'" + *text + "'" : "null";
}

// Lengths count UTF-16 units, as the stores count them: a character beyond U+FFFF counts two.
size_t Utf16Length(const std::string& text) {
  size_t units = 0;
  for (unsigned char c : text) {
    // Continuation bytes (10xxxxxx) add nothing, so a character is counted at its lead byte: "é"
    // (C3 A9) gives 1, an emoji (F0 9F 98 80) gives 2.
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

// "^[A-Z]{3}$", whose end also matches before one final line feed.
bool IsCurrencyCode(std::string code) {
  // At most one line feed is dropped: "EUR\n" is accepted, while "EUR\n\n" still has four
  // characters and is refused.
  if (!code.empty() && code.back() == '\n') code.pop_back();
  if (code.size() != 3) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

std::string InvariantText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // double, whatever the locale: -0.5 gives "-0.5".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace

PurchaseEventData::PurchaseEventData(double price, std::optional<std::string> productId, int quantity,
                                     std::optional<std::string> revenueType,
                                     std::optional<std::string> currencyCode,
                                     const std::optional<std::string>& receiptString,
                                     const OfferEventData& offer)
    : price(price),
      productId(std::move(productId)),
      quantity(quantity),
      revenueType(std::move(revenueType)),
      currencyCode(std::move(currencyCode)),
      offer(offer) {
  ParseReceipt(receiptString);
  // In this body the parameter names hide the members: `offer` is the argument, not the optional
  // member, and the moved-from strings no longer hold their values. ParseReceipt and Validate read
  // the members.
  additionalInfo = AnalyticsData{{"Tier", offer.tier},
                                 {"Tier_Step", int32_t{offer.tierStep}},
                                 {"Time_Remaining", int32_t{offer.minutesRemaining}}};
  // A snapshot: changing a public member later does not update isValid.
  isValid = Validate();
}

PurchaseEventData::PurchaseEventData(double price, std::optional<std::string> productId, int quantity,
                                     std::optional<std::string> revenueType,
                                     std::optional<std::string> currencyCode,
                                     const std::optional<std::string>& receiptString,
                                     std::optional<AnalyticsData> extraInfo)
    : price(price),
      productId(std::move(productId)),
      quantity(quantity),
      revenueType(std::move(revenueType)),
      currencyCode(std::move(currencyCode)),
      additionalInfo(std::move(extraInfo)) {
  ParseReceipt(receiptString);
  isValid = Validate();
}

void PurchaseEventData::ParseReceipt(const std::optional<std::string>& receiptString) {
  // No text leaves the receipt null without a log line here; Validate then reports the missing
  // receipt, if the checks before it pass.
  if (!receiptString || receiptString->empty()) return;
  std::string error;
  receipt = Receipt::Parse(*receiptString, &error);
  if (!receipt)
    DevLog::LogError(LOG_CATEGORY, "[Analytics] The purchase receipt could not be read: " + error);
}

void PurchaseEventData::LogFailedPurchaseDataValidation(const std::string& reason,
                                                        const std::string& expected, const std::string& got) {
  DevLog::LogError(LOG_CATEGORY, "[Analytics] Purchase event data not valid: {0} (expected: {1}, got: {2})",
                   reason, expected, got);
}

bool PurchaseEventData::Validate() const {
  auto fail = [](const std::string& reason, const std::string& expected, const std::string& got) {
    LogFailedPurchaseDataValidation(reason, expected, got);
    return false;
  };
  // NaN passes a plain "< 0" and would go out as revenue nobody can add up.
  if (!std::isfinite(price) || price < 0) return fail("Invalid price", ">= 0", InvariantText(price));
  // Blank, which includes absent, is ruled out before the text is dereferenced, here and in the
  // checks below, so their order matters.
  if (IsBlank(productId)) return fail("Invalid product ID", "Not null or whitespace", Quoted(productId));
  if (size_t length = Utf16Length(*productId); length > MAX_TEXT_LENGTH)
    return fail("Invalid product ID", "length <= 100", std::to_string(length));
  if (quantity <= 0) return fail("Invalid quantity", "> 0", std::to_string(quantity));
  if (IsBlank(revenueType))
    return fail("Invalid revenue type", "Not null or whitespace", Quoted(revenueType));
  if (size_t length = Utf16Length(*revenueType); length > MAX_TEXT_LENGTH)
    return fail("Invalid revenue type", "length <= 100", std::to_string(length));
  if (IsBlank(currencyCode))
    return fail("Invalid currency code", "Not null or whitespace", Quoted(currencyCode));
  if (!IsCurrencyCode(*currencyCode))
    return fail("Invalid currency code", "Three uppercase letters (e.g. \"EUR\")", *currencyCode);
  if (!receipt) return fail("Invalid receipt", "Not null ", "null");
  if (IsBlank(receipt->transactionId))
    return fail("Invalid transaction ID", "Not null or whitespace", Quoted(receipt->transactionId));
  // The run-time type chosen by Receipt::Parse selects the extra checks; a receipt from another
  // store needs only its transaction ID.
  if (const auto* ios = dynamic_cast<const IOSAppStoreReceipt*>(receipt.get())) {
    if (IsBlank(ios->iOSAppStoreReceipt))
      return fail("Invalid iOS App Store Receipt", "Not null or whitespace", Quoted(ios->iOSAppStoreReceipt));
  } else if (const auto* google = dynamic_cast<const GooglePlayReceipt*>(receipt.get())) {
    // Empty when the receipt had no payload, so it is tested before being dereferenced.
    if (!google->googlePlayReceipt) return fail("Invalid Google Play Receipt", "Not null", "null");
    const GooglePlayReceiptData& data = *google->googlePlayReceipt;
    if (IsBlank(data.purchaseData))
      return fail("Invalid Google Play Receipt", "Purchase data JSON", Quoted(data.purchaseData));
    if (IsBlank(data.dataSignature))
      return fail("Invalid Google Play Receipt", "Data signature", Quoted(data.dataSignature));
  }
  return true;
}

}  // namespace Korvelsoft::Analytics
