/*
 * Checks that DemangledName turns a typeid into the name written in source, anonymous namespaces
 * included.
 */
#include "platform/engine/DemangledName.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "platform/engine/Math.h"

namespace {

struct Local {};

TEST(DemangledNameTest, NamesTypesAsTheSourceWritesThem) {
  EXPECT_EQ(Engine::DemangledName(typeid(Engine::Vector2)), "Engine::Vector2");
  EXPECT_EQ(Engine::DemangledName(typeid(std::runtime_error)), "std::runtime_error");
  EXPECT_EQ(Engine::DemangledName(typeid(Local)), "(anonymous namespace)::Local");
  EXPECT_EQ(Engine::DemangledName(typeid(int)), "int");
  // Searching backwards from position 0 tests for a prefix, which leaves the map's comparator and
  // allocator arguments unchecked.
  EXPECT_EQ(Engine::DemangledName(typeid(std::map<int, Local>))
                .rfind("std::map<int, (anonymous namespace)::Local", 0),
            0u);
}

}  // namespace
