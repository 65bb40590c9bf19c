#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelsoft::Analytics {

// The receipt text of the platform's purchasing module: a JSON object with "Store",
// "TransactionID" and "Payload" (names matched ignoring case).
struct StoreReceiptData {
  std::optional<std::string> store;
  std::optional<std::string> transactionId;
  std::optional<std::string> payload;
};

// A parsed store receipt. Parse chooses the kind by the receipt's store.
class Receipt {
 public:
  static constexpr const char* GOOGLE_PLAY = "GooglePlay";
  static constexpr const char* APPLE_APP_STORE = "AppleAppStore";
  static constexpr const char* MAC_APP_STORE = "MacAppStore";

  // Throws Engine::CodecError for a text that is not such an object.
  explicit Receipt(std::string_view receiptString);
  virtual ~Receipt() = default;

  // A GooglePlayReceipt for the Google Play store, an IOSAppStoreReceipt for Apple's stores, a
  // plain Receipt for any other; null for a text that does not parse (the caller logs why).
  static std::unique_ptr<Receipt> Parse(std::string_view receiptString, std::string* error = nullptr);

  StoreReceiptData storeReceiptData;
  std::optional<std::string> transactionId;
};

// The two parts of a Google Play receipt's payload.
struct GooglePlayReceiptData {
  GooglePlayReceiptData(std::optional<std::string> purchaseData, std::optional<std::string> dataSignature)
      : purchaseData(std::move(purchaseData)), dataSignature(std::move(dataSignature)) {}
  std::optional<std::string> purchaseData;
  std::optional<std::string> dataSignature;
};

// A receipt whose payload is itself a JSON object with "json" and "signature"; an absent payload
// gives no receipt data. Throws Engine::CodecError for a payload that is not such an object.
class GooglePlayReceipt : public Receipt {
 public:
  explicit GooglePlayReceipt(std::string_view receiptString);
  std::optional<GooglePlayReceiptData> googlePlayReceipt;
};

// A receipt whose payload is the App Store receipt text.
class IOSAppStoreReceipt : public Receipt {
 public:
  explicit IOSAppStoreReceipt(std::string_view receiptString);
  std::optional<std::string> iOSAppStoreReceipt;
};

}  // namespace Korvelsoft::Analytics
