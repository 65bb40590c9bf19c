/*
 * Checks how a purchase record validates itself on construction and how store receipts are parsed.
 * A record that fails a check is still built, but marked invalid, with one log line that gives the
 * reason, the expected value and the one found. Most cases go through a helper that builds a
 * record under log capture and returns the flag with that line. The rest look at the parsed
 * receipt objects and at the conversion of an offer into additional event data.
 */
#include "framework/analytics/PurchaseEventData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"

using namespace Korvelsoft::Analytics;

namespace {

// The payload goes in as raw JSON, so a caller passes its own quotes for a string, or null for a
// missing payload. The store and transaction are quoted here and must need no escaping.
std::string ReceiptText(const std::string& store, const std::string& transaction,
                        const std::string& payload) {
  return R"({"Store":")" + store + R"(","TransactionID":")" + transaction + R"(","Payload":)" + payload + "}";
}
// A JSON string that holds JSON, whose json member is once more JSON in a string. Each level adds
// its own escaping.
const std::string kGooglePayload =
    R"("{\"json\":\"{\\\"orderId\\\":\\\"GPA.1\\\"}\",\"signature\":\"c2ln\"}")";
const std::string kGoogle = ReceiptText("GooglePlay", "GPA.1", kGooglePayload);

struct Made {
  bool valid;
  std::string logged;  // the error line, or empty
};

// Builds one record and hands back its verdict. The capture is local, so every call starts with an
// empty log and the line returned belongs to this record.
Made Make(double price, std::optional<std::string> product, int quantity,
          std::optional<std::string> revenueType, std::optional<std::string> currency,
          std::optional<std::string> receipt) {
  Engine::Debug::Capture log;
  Engine::Debug::SetQuiet(true);
  PurchaseEventData p(price, std::move(product), quantity, std::move(revenueType), std::move(currency),
                      receipt, std::optional<AnalyticsData>{});
  Engine::Debug::SetQuiet(false);
  std::string line;
  // The last error wins and a valid record leaves the line empty. Other log types are skipped, so
  // a warning would not count as a failure.
  for (const auto& record : log.traced())
    if (record.type == Engine::LogType::Error) line = record.text;
  return {p.isValid, line};
}

// Must match the logged text character for character, including spaces at the end of an expected
// value.
std::string Failure(const std::string& reason, const std::string& expected, const std::string& got) {
  return "[Analytics] Purchase event data not valid: " + reason + " (expected: " + expected +
         ", got: " + got + ")";
}

TEST(PurchaseEventData, TheFirstFailedCheckIsLoggedAndMakesTheRecordInvalid) {
  // One name at the limit of 100 characters and one just past it.
  const std::string s100(100, 'p'), s101(101, 'p');
  struct Case {
    const char* name;
    Made made;
    bool valid;
    std::string logged;
  };
  // The records are made while this table is built; the loop below only compares. Each failing row
  // breaks one thing in an otherwise valid purchase, so the logged line can be tied to that check.
  // Some edges pass on purpose: a price of 0, a currency with a line feed after it, and a store
  // that is neither Google Play nor the App Store, which needs no payload.
  const Case cases[] = {
      {"valid", Make(0, "coins", 1, "coins", "EUR", kGoogle), true, ""},
      {"100 characters", Make(0, s100, 1, "coins", "EUR", kGoogle), true, ""},
      {"trailing line feed", Make(1, "coins", 1, "coins", "EUR\n", kGoogle), true, ""},
      {"price", Make(-1, "coins", 1, "coins", "EUR", kGoogle), false, Failure("Invalid price", ">= 0", "-1")},
      {"price NaN", Make(std::nan(""), "coins", 1, "coins", "EUR", kGoogle), false,
       Failure("Invalid price", ">= 0", "NaN")},
      {"no product", Make(1, std::nullopt, 1, "coins", "EUR", kGoogle), false,
       Failure("Invalid product ID", "Not null or whitespace", "null")},
      {"blank product", Make(1, " ", 1, "coins", "EUR", kGoogle), false,
       Failure("Invalid product ID", "Not null or whitespace", "' '")},
      {"101 characters", Make(1, s101, 1, "coins", "EUR", kGoogle), false,
       Failure("Invalid product ID", "length <= 100", "101")},
      // Lengths count UTF-16 units: each of these is two.
      {"51 emoji",
       Make(
           1,
           [] {
             // Each of these is one character of four UTF-8 bytes but two UTF-16 units. So 51 of
             // them count as 102, over the limit, where counting characters would have let them
             // pass and counting bytes would have reported 204.
             std::string t;
             for (int i = 0; i < 51; ++i) t += "\xF0\x9F\x8E\xAE";
             return t;
           }(),
           1, "coins", "EUR", kGoogle),
       false, Failure("Invalid product ID", "length <= 100", "102")},
      {"quantity", Make(1, "coins", 0, "coins", "EUR", kGoogle), false,
       Failure("Invalid quantity", "> 0", "0")},
      {"revenue type", Make(1, "coins", 1, "", "EUR", kGoogle), false,
       Failure("Invalid revenue type", "Not null or whitespace", "''")},
      {"empty currency", Make(1, "coins", 1, "coins", "", kGoogle), false,
       Failure("Invalid currency code", "Not null or whitespace", "''")},
      {"lower-case currency", Make(1, "coins", 1, "coins", "eur", kGoogle), false,
       Failure("Invalid currency code", "Three uppercase letters (e.g. \"EUR\")", "eur")},
      {"no receipt", Make(1, "coins", 1, "coins", "EUR", std::nullopt), false,
       Failure("Invalid receipt", "Not null ", "null")},
      {"no transaction", Make(1, "coins", 1, "coins", "EUR", ReceiptText("GooglePlay", " ", kGooglePayload)),
       false, Failure("Invalid transaction ID", "Not null or whitespace", "' '")},
      {"google without payload", Make(1, "coins", 1, "coins", "EUR", ReceiptText("GooglePlay", "T", "null")),
       false, Failure("Invalid Google Play Receipt", "Not null", "null")},
      {"google without signature",
       Make(1, "coins", 1, "coins", "EUR", ReceiptText("GooglePlay", "T", R"("{\"json\":\"{}\"}")")), false,
       Failure("Invalid Google Play Receipt", "Data signature", "null")},
      {"google without data",
       Make(1, "coins", 1, "coins", "EUR", ReceiptText("GooglePlay", "T", R"("{\"signature\":\"s\"}")")),
       false, Failure("Invalid Google Play Receipt", "Purchase data JSON", "null")},
      // An iOS receipt is read as one, by its store, not as a Google Play receipt.
      {"ios", Make(1, "coins", 1, "coins", "EUR", ReceiptText("AppleAppStore", "T", R"("MIIT...base64")")),
       true, ""},
      {"ios empty", Make(1, "coins", 1, "coins", "EUR", ReceiptText("AppleAppStore", "T", R"("")")), false,
       Failure("Invalid iOS App Store Receipt", "Not null or whitespace", "''")},
      {"other store", Make(1, "coins", 1, "coins", "EUR", ReceiptText("fake", "T", "null")), true, ""},
  };
  for (const Case& c : cases) {
    // The case name is printed on a failure, as the line number is the same for every row.
    EXPECT_EQ(c.made.valid, c.valid) << c.name;
    EXPECT_EQ(c.made.logged, c.logged) << c.name;
  }
}

// A receipt text that is not JSON (or whose Google Play payload is not) is no receipt: the record
// is invalid and says why, instead of throwing out of the constructor.
TEST(PurchaseEventData, AnUnreadableReceiptIsNoReceipt) {
  // In turn: no JSON at all, JSON that is not an object, a Google Play payload that is not JSON,
  // and a store given as a number.
  for (const std::string& text :
       {std::string("not json"), std::string("[1]"), ReceiptText("GooglePlay", "T", R"("{oops")"),
        std::string(R"({"Store":5})")}) {
    Made made = Make(1, "coins", 1, "coins", "EUR", text);
    EXPECT_FALSE(made.valid) << text;
    // The same line as for a missing receipt, so the log does not tell the two apart. The space
    // after "Not null" is part of the text.
    EXPECT_EQ(made.logged, Failure("Invalid receipt", "Not null ", "null")) << text;
  }
}

TEST(PurchaseEventData, ReceiptsAreParsedByTheirStore) {
  auto google = Receipt::Parse(kGoogle);
  // The cast shows which receipt class the parser chose from the Store member; a null result means
  // the wrong one.
  auto* g = dynamic_cast<GooglePlayReceipt*>(google.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->transactionId, "GPA.1");
  ASSERT_TRUE(g->googlePlayReceipt);
  // The purchase data comes out as plain JSON text with its escaping undone, but is not parsed any
  // further.
  EXPECT_EQ(g->googlePlayReceipt->purchaseData, R"({"orderId":"GPA.1"})");
  EXPECT_EQ(g->googlePlayReceipt->dataSignature, "c2ln");

  // Member names are matched ignoring case.
  auto ios = Receipt::Parse(R"({"store":"AppleAppStore","transactionid":"1000","payload":"MIIT"})");
  auto* i = dynamic_cast<IOSAppStoreReceipt*>(ios.get());
  ASSERT_NE(i, nullptr);
  // The App Store payload is kept as the text it is, without being read as JSON the way the Google
  // Play one is.
  EXPECT_EQ(i->iOSAppStoreReceipt, "MIIT");
  EXPECT_EQ(i->transactionId, "1000");
}

TEST(PurchaseEventData, AnOfferBecomesTheAdditionalInformation) {
  // 60 x 42 + 59 = 2579 seconds, which is 42 whole minutes; the 59 left over are dropped, not
  // rounded up.
  const OfferEventData offer("gold", 3, std::chrono::seconds(60 * 42 + 59));
  EXPECT_EQ(offer.minutesRemaining, 42);
  // -90 seconds is -1.5 minutes and is cut towards zero to -1, not down to -2.
  EXPECT_EQ(OfferEventData("gold", 1, std::chrono::seconds(-90)).minutesRemaining, -1);
  // A span beyond what an int holds in minutes is clamped, not undefined.
  EXPECT_EQ(OfferEventData("gold", 1, std::chrono::duration<double>(1e300)).minutesRemaining,
            std::numeric_limits<int>::max());
  // Passing the offer in place of the additional data makes the record turn it into three entries
  // itself. Its minutes arrive as the whole number worked out above.
  PurchaseEventData p(1.99, std::string("starter"), 1, std::string("bundle"), std::string("USD"), kGoogle,
                      offer);
  EXPECT_TRUE(p.isValid);
  ASSERT_TRUE(p.additionalInfo);
  EXPECT_EQ(*p.additionalInfo,
            (AnalyticsData{
                {"Tier", std::string("gold")}, {"Tier_Step", int32_t{3}}, {"Time_Remaining", int32_t{42}}}));
}

}  // namespace
