#pragma once

namespace Pitfray::Testing {

// Put before a command that starts the game: a developer's own Amplitude key or server in the
// environment must never let a test's run reach a real analytics server.
constexpr const char* kWithoutAnalyticsEnvironment =
    "env -u PITFRAY_AMPLITUDE_KEY -u PITFRAY_AMPLITUDE_SERVER ";

}  // namespace Pitfray::Testing
