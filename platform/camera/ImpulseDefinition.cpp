/*
 * Reads a shake's shape from a content object, starting from the struct's defaults.
 */
#include "platform/camera/ImpulseDefinition.h"

#include "platform/content/ContentNode.h"

namespace Engine {

ImpulseDefinition ImpulseDefinition::Read(const ContentNode& node) {
  if (!node.IsObject()) node.Fail("an impulse shape is an object");
  ImpulseDefinition d;
  auto read = [&](const char* field, float& out) {
    out = node.Number(field, out);
    // Zero is accepted: with a decay of 0 the shake stops as soon as its duration is over.
    if (out < 0) node.Fail(field, "must not be negative");
  };
  read("amplitude", d.amplitude);
  read("frequency", d.frequency);
  d.duration = node.Seconds("duration", d.duration);
  read("decay", d.decay);
  return d;
}

}  // namespace Engine
