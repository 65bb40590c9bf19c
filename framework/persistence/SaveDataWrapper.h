#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/codec/XmlSerializer.h"

namespace Korvelsoft {

// The stored form of one save section: the handler's text and the version of its format.
struct SaveDataWrapper {
  std::optional<std::string> data;  // none is left out of the XML
  int32_t version = 0;

  bool operator==(const SaveDataWrapper&) const = default;
};

}  // namespace Korvelsoft

namespace Engine {

// <SaveDataWrapper> with <data> (absent when none) and <version>, in that order. Reading takes
// the members in any order and passes over unknown elements; a `version` that is not an integer
// is an error.
template <>
struct XmlSerializer<Korvelsoft::SaveDataWrapper> {
  static std::string RootName() { return "SaveDataWrapper"; }
  static std::string TypeName() { return "SaveDataWrapper"; }
  static void Serialize(XmlWriter& writer, const Korvelsoft::SaveDataWrapper& value);
  static Korvelsoft::SaveDataWrapper Deserialize(XmlReader& reader);
};

}  // namespace Engine
