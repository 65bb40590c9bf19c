#include "platform/camera/ImpulseDefinition.h"

#include <string>

namespace Engine {

void from_json(const nlohmann::json& j, ImpulseDefinition& d) {
  if (!j.is_object()) throw nlohmann::json::other_error::create(501, "an impulse shape is an object", &j);
  d = ImpulseDefinition{};
  auto read = [&](const char* field, float& out) {
    if (!j.contains(field)) return;
    out = j[field].get<float>();
    if (out < 0)
      throw nlohmann::json::other_error::create(501, std::string(field) + ": must not be negative", &j);
  };
  read("amplitude", d.amplitude);
  read("frequency", d.frequency);
  read("duration", d.duration);
  read("decay", d.decay);
}

}  // namespace Engine
