/*
 * Pins down the exact text JsonText produces for property values, and the ordering rules of
 * PropertyList. The JSON cases are a table of values and expected strings, compared byte for byte,
 * so a change in number formatting or escaping shows up here.
 */
#include "platform/net/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/net/PropertyList.h"

using Engine::JsonText;
using Engine::PropertyList;
using Engine::PropertyValue;

namespace {

TEST(JsonText, WritesEachValueKindExactly) {
  struct Case {
    PropertyValue value;
    const char* json;
  };
  // Several numbers sit on precision limits. 9007199254740993 is 2^53 + 1, which a detour through
  // double would turn into ...992, and 16777216 is 2^24, written without exponent or fraction. NaN
  // and infinity have no JSON form and become null. Damaged UTF-8 gives one U+FFFD for each bad
  // byte, so the cut two-byte sequence yields two.
  const Case cases[] = {
      {PropertyValue::Null(), "null"},
      {PropertyValue::Bool(false), "false"},
      {PropertyValue::Int(-7), "-7"},
      {PropertyValue::Int(std::numeric_limits<int32_t>::min()), "-2147483648"},
      {PropertyValue::Long(9007199254740993), "9007199254740993"},
      {PropertyValue::Float(0.1f), "0.1"},  // the float's own shortest form, not 0.10000000149011612
      {PropertyValue::Float(16777216.0f), "16777216"},
      {PropertyValue::Double(0.1), "0.1"},
      {PropertyValue::Double(0.99 * 3 * 0.7), "2.0789999999999997"},
      {PropertyValue::Double(1e21), "1e+21"},
      {PropertyValue::Double(std::nan("")), "null"},
      {PropertyValue::Float(std::numeric_limits<float>::infinity()), "null"},
      {PropertyValue::String("a\"b\\c/\b\f\n\r\t\x01\x1f"), R"("a\"b\\c/\b\f\n\r\t\u0001\u001f")"},
      {PropertyValue::String("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE"),
       "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE\""},
      // Damaged UTF-8 (a stray continuation byte, a cut sequence, an overlong form, a surrogate)
      // becomes U+FFFD, so the batch stays valid JSON.
      {PropertyValue::String("a\x80z"), "\"a\xEF\xBF\xBDz\""},
      {PropertyValue::String("a\xE2\x82"), "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {PropertyValue::String("\xC0\xAF"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {PropertyValue::String("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {PropertyValue::List({}), "[]"},
      {PropertyValue::List({PropertyValue::String("Spinner"), PropertyValue::Int(2),
                            PropertyValue::List({PropertyValue::Null()})}),
       R"(["Spinner",2,[null]])"},
  };
  for (const auto& c : cases) {
    std::string out;
    JsonText::AppendValue(out, c.value);
    EXPECT_EQ(out, c.json);
  }
}

TEST(PropertyList, KeepsTheGivenOrderAndReplacesARepeatedNameInPlace) {
  PropertyList list{{"Zeta", PropertyValue::Int(1)}, {"Alpha", PropertyValue::Int(2)}};
  // Set returns the list, so calls chain. The second Zeta takes over the value at index 0 instead
  // of moving to the end, which would give Alpha, Mid, Zeta.
  list.Set("Mid", PropertyValue::Int(3)).Set("Zeta", PropertyValue::String("again"));
  std::vector<std::string> names;
  for (const auto& [name, value] : list) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
  EXPECT_EQ(*list.Find("Zeta"), PropertyValue::String("again"));
  EXPECT_EQ(list.Find("None"), nullptr);
}

}  // namespace
