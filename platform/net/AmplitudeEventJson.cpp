/*
 * Builds the JSON text of an event by appending to one string. Head writes the fields that both
 * kinds of event share and leaves the outer object open, so Event can close it at once while
 * Identify first adds user_properties. The order of the calls in Head is the order of the fields
 * in the output.
 */
#include "platform/net/AmplitudeEventJson.h"

#include "platform/net/JsonText.h"

namespace Engine {
namespace {

// The comma goes before each pair but the first, so an empty list gives {} and two pairs give
// {"a":1,"b":2}.
void AppendObject(std::string& out, const PropertyList& properties) {
  out.push_back('{');
  bool first = true;
  for (const auto& [name, value] : properties) {
    if (!first) out.push_back(',');
    first = false;
    JsonText::AppendString(out, name);
    out.push_back(':');
    JsonText::AppendValue(out, value);
  }
  out.push_back('}');
}

// Begins with a comma, so it can only follow a field already written, as event_type is in Head.
void AppendField(std::string& out, const char* name, std::string_view text) {
  out.push_back(',');
  JsonText::AppendString(out, name);
  out.push_back(':');
  JsonText::AppendString(out, text);
}

void AppendField(std::string& out, const char* name, int64_t number) {
  out.push_back(',');
  JsonText::AppendString(out, name);
  out.push_back(':');
  JsonText::AppendInt(out, number);
}

std::string Head(std::string_view eventType, const AmplitudeEventJson::Stamp& stamp,
                 const AmplitudeDevice& device, const PropertyList& eventProperties) {
  std::string out = "{\"event_type\":";
  JsonText::AppendString(out, eventType);
  AppendField(out, "device_id", stamp.deviceId);
  AppendField(out, "time", stamp.timeMs);
  AppendField(out, "session_id", stamp.sessionId);
  AppendField(out, "insert_id", stamp.insertId);
  AppendField(out, "event_id", stamp.eventId);
  AppendField(out, "app_version", device.appVersion);
  AppendField(out, "platform", device.platform);
  AppendField(out, "os_name", device.osName);
  AppendField(out, "os_version", device.osVersion);
  AppendField(out, "language", device.language);
  out += ",\"event_properties\":";
  AppendObject(out, eventProperties);
  return out;
}

}  // namespace

std::string AmplitudeEventJson::Event(std::string_view eventType, const Stamp& stamp,
                                      const AmplitudeDevice& device, const PropertyList& eventProperties) {
  std::string out = Head(eventType, stamp, device, eventProperties);
  out.push_back('}');
  return out;
}

std::string AmplitudeEventJson::Identify(const Stamp& stamp, const AmplitudeDevice& device,
                                         std::string_view operation, const PropertyList& userProperties) {
  std::string out = Head("$identify", stamp, device, PropertyList{});
  out += ",\"user_properties\":{";
  JsonText::AppendString(out, operation);
  out.push_back(':');
  AppendObject(out, userProperties);
  // Closes user_properties and then the event; AppendObject has closed the operation's own object.
  // With "$set" and level 3 the text ends in "user_properties":{"$set":{"level":3}}}.
  out += "}}";
  return out;
}

}  // namespace Engine
