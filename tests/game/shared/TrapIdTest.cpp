/*
 * Checks that TrapId values convert to their names and back, that a value without a name prints as
 * its number, and that parsing minds upper and lower case.
 */
#include "game/shared/TrapId.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/vars/ValueText.h"

namespace Pitfray::Testing {
namespace {

TEST(TrapIdTest, NamesAreThePlatformsEnumerationNames) {
  for (auto [id, name] :
       {std::pair{TrapId::None, "None"}, std::pair{TrapId::Spinner, "Spinner"},
        std::pair{TrapId::FirePit, "FirePit"}, std::pair{TrapId::ExplodingBarrel, "ExplodingBarrel"}}) {
    EXPECT_EQ(ToText(id), name);
    EXPECT_EQ(Engine::TextOf(id), name) << "shared variables print it the same way";
    EXPECT_EQ(ParseTrapId(name), id);
  }
  EXPECT_EQ(ToText(static_cast<TrapId>(7)), "7");
  EXPECT_FALSE(ParseTrapId("spinner"));
  // The number is checked too, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(TrapId::ExplodingBarrel), 3);
}

}  // namespace
}  // namespace Pitfray::Testing
