/*
 * Reads a store receipt in two steps: the base constructor parses the outer JSON object, then a
 * derived constructor interprets its payload. Parse picks the class and turns a CodecError from
 * either step into null, whereas the constructors called directly let it through.
 */
#include "framework/analytics/Receipt.h"

#include "platform/codec/CodecError.h"
#include "platform/codec/Json.h"

namespace Korvelsoft::Analytics {
namespace {

using Json = Engine::Json::Value;

Json ParseObject(std::string_view text, const char* what) {
  Json json = Engine::Json::Parse(text);
  if (!json.IsObject())
    throw Engine::CodecError(std::string(what) + " must be an object, found " + json.TypeName());
  return json;
}

// A member that is absent or null gives none; one that is no string is an error.
std::optional<std::string> Text(const Json& object, const char* name) {
  const Json* member = Engine::Json::FindMember(object, name);
  if (!member || member->IsNull()) return std::nullopt;
  if (!member->IsString()) throw Engine::CodecError(std::string(name) + " must be a string");
  return member->GetString();
}

}  // namespace

Receipt::Receipt(std::string_view receiptString) {
  const Json json = ParseObject(receiptString, "a receipt");
  storeReceiptData.store = Text(json, "Store");
  storeReceiptData.transactionId = Text(json, "TransactionID");
  storeReceiptData.payload = Text(json, "Payload");
  transactionId = storeReceiptData.transactionId;
}

std::unique_ptr<Receipt> Receipt::Parse(std::string_view receiptString, std::string* error) {
  try {
    // The store must be known before the class can be chosen, so the text is parsed as a plain
    // receipt first; a derived class then parses it again through its base constructor.
    const Receipt plain(receiptString);
    const std::string store = plain.storeReceiptData.store.value_or("");
    if (store == GOOGLE_PLAY) return std::make_unique<GooglePlayReceipt>(receiptString);
    if (store == APPLE_APP_STORE || store == MAC_APP_STORE)
      return std::make_unique<IOSAppStoreReceipt>(receiptString);
    return std::make_unique<Receipt>(plain);
  } catch (const Engine::CodecError& e) {
    // A Google Play payload that fails to parse ends here too, even when the outer object was
    // read.
    if (error) *error = e.what();
    return nullptr;
  }
}

GooglePlayReceipt::GooglePlayReceipt(std::string_view receiptString) : Receipt(receiptString) {
  // The base constructor has already filled storeReceiptData. Without a payload googlePlayReceipt
  // stays empty, which PurchaseEventData::Validate refuses.
  if (!storeReceiptData.payload) return;
  const Json payload = ParseObject(*storeReceiptData.payload, "a Google Play payload");
  googlePlayReceipt.emplace(Text(payload, "json"), Text(payload, "signature"));
}

IOSAppStoreReceipt::IOSAppStoreReceipt(std::string_view receiptString) : Receipt(receiptString) {
  iOSAppStoreReceipt = storeReceiptData.payload;
}

}  // namespace Korvelsoft::Analytics
