#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/AmplitudeDevice.h"
#include "platform/net/PropertyList.h"

namespace Engine {

// The text of one event as the HTTP V2 API takes it. Fields always come in this order:
// event_type, device_id, time, session_id, insert_id, event_id, app_version, platform, os_name,
// os_version, language, event_properties and, for "$identify", user_properties.
class AmplitudeEventJson {
 public:
  struct Stamp {
    std::string_view deviceId;
    int64_t timeMs = 0;
    int64_t sessionId = 0;
    std::string_view insertId;
    int64_t eventId = 0;
  };

  static std::string Event(std::string_view eventType, const Stamp& stamp, const AmplitudeDevice& device,
                           const PropertyList& eventProperties);
  // `operation` is "$set" or "$unset".
  static std::string Identify(const Stamp& stamp, const AmplitudeDevice& device, std::string_view operation,
                              const PropertyList& userProperties);
};

}  // namespace Engine
