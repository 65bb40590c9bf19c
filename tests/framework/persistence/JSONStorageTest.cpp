/*
 * Checks the JSON form of save dictionaries in both shapes, records held as escaped text and
 * records nested as objects. Handlers are serialized, read back and compared as wrappers, and the
 * shorter cases settle how member names match and which bad inputs give an empty result rather
 * than an exception.
 */
#include "framework/persistence/JSONStorage.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "PersistenceTestSupport.h"
#include "platform/codec/CodecError.h"
#include "platform/engine/Debug.h"

using namespace Korvelsoft;
using namespace PersistenceTest;

namespace {

TEST(JSONStorageTest, WritesBothDictionaryForms) {
  Section a("a", "x \"y\"", false), b("b", std::nullopt);
  const JSONStorage::Handlers handlers = {{"a", &a}, {"b", &b}};
  EXPECT_EQ(JSONStorage::SerializeStringDictionary(handlers),
            R"({"a":"{\"data\":\"x \\\"y\\\"\",\"version\":2}","b":"{\"data\":null,\"version\":2}"})");
  EXPECT_EQ(JSONStorage::SerializeWrapperDictionary(handlers),
            R"({"a":{"data":"x \"y\"","version":2},"b":{"data":null,"version":2}})");
  EXPECT_FALSE(a.dirty);  // left as it was
  EXPECT_TRUE(b.dirty);

  // And reads them back, in order.
  auto old = JSONStorage::DeserializeStringDictionary(JSONStorage::SerializeStringDictionary(handlers));
  ASSERT_TRUE(old);
  auto converted = JSONStorage::ConvertToWrapperDictionary(old);
  auto nested = JSONStorage::DeserializeWrapperDictionary(JSONStorage::SerializeWrapperDictionary(handlers));
  // Text records converted afterwards and nested records read directly must end in equal
  // dictionaries, so one loop checks both.
  for (const auto* d : {&converted, &nested}) {
    ASSERT_EQ(d->size(), 2u);
    EXPECT_EQ(d->begin()->first, "a");
    EXPECT_EQ(*d->Find("a"), (SaveDataWrapper{"x \"y\"", 2}));
    EXPECT_EQ(*d->Find("b"), (SaveDataWrapper{std::nullopt, 2}));
  }
}

TEST(JSONStorageTest, RecordMembersMatchByExactNameElseIgnoringCase) {
  struct Case {
    const char* text;
    SaveDataWrapper expected;
  };
  // The second record offers both "Data" and "data", and the exact name wins, giving "b". The
  // third has no exact match for the data member, so "DATA" is taken and its null becomes an
  // absent text.
  const Case cases[] = {
      {R"({"Data":"x","VERSION":3})", {"x", 3}},
      {R"({"Data":"a","data":"b","version":1})", {"b", 1}},
      {R"({"version":4,"DATA":null})", {std::nullopt, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JSONStorage::DeserializeWrapper(c.text), c.expected);
    auto nested = JSONStorage::DeserializeWrapperDictionary(std::string(R"({"k":)") + c.text + "}");
    EXPECT_EQ(*nested.Find("k"), c.expected);
  }
}

TEST(JSONStorageTest, ReaderFaults) {
  Engine::Debug::Capture log;
  Engine::Debug::SetQuiet(true);
  // An array instead of an object gives no dictionary, and converting that absent result gives an
  // empty one, so the calls chain without a check.
  EXPECT_FALSE(JSONStorage::DeserializeStringDictionary("[1,2]"));
  EXPECT_TRUE(JSONStorage::ConvertToWrapperDictionary(std::nullopt).empty());
  EXPECT_THROW(JSONStorage::DeserializeWrapperDictionary("{\"a\":{\"version\":\"one\"}}"),
               Engine::CodecError);
  EXPECT_THROW(JSONStorage::DeserializeWrapperDictionary("nope"), Engine::CodecError);
  EXPECT_FALSE(JSONStorage::SafeJSONExecute([] { throw std::out_of_range("index"); }));
  EXPECT_TRUE(log.Contains("Exception:\nindex"));
  EXPECT_TRUE(JSONStorage::SafeJSONExecute([] {}));
  Engine::Debug::SetQuiet(false);
}

}  // namespace
