#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where the client uploads: "https://host[:port][/path]" anywhere, with the certificate checked,
// or plain "http://" to a loopback address only (127.0.0.0/8, [::1], localhost), for tests and
// the local sink. The events go to the path + "/2/httpapi".
struct AmplitudeServerUrl {
  static constexpr const char* DEFAULT = "https://api2.amplitude.com";
  static constexpr const char* ENDPOINT = "/2/httpapi";

  bool secure = true;
  std::string host;  // as written, without brackets for IPv6
  int port = 443;
  std::string basePath;  // empty or starting with '/', never ending with one

  // nullopt and the reason in `reason` when the address is refused. Start-up uses this to refuse
  // a bad server before anything runs.
  static std::optional<AmplitudeServerUrl> Parse(std::string_view url, std::string* reason = nullptr);

  // "scheme://host:port", the form the HTTP library connects to.
  std::string Origin() const;
  std::string Path() const { return basePath + ENDPOINT; }
};

}  // namespace Engine
