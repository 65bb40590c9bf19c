/*
 * Takes a server address apart into scheme, host, port and base path, or refuses it with a
 * sentence that says why. Parse works from left to right: the scheme sets the default port, the
 * text up to the first slash gives host and port, and the remainder is the path. The loopback rule
 * for plain http comes last because it needs the finished host. Origin puts the parts together
 * again in the form the HTTP client is built from.
 */
#include "platform/net/AmplitudeServerUrl.h"

#include <arpa/inet.h>

#include <cctype>

namespace Engine {
namespace {

bool IsLoopback(const std::string& host, bool bracketed) {
  if (bracketed) {
    in6_addr address{};
    return inet_pton(AF_INET6, host.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
  }
  std::string lower;
  for (char c : host) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "localhost") return true;
  in_addr address{};
  // inet_pton takes only the dotted-quad form, so "127.1" or "0x7f.1" never pass as loopback.
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::optional<AmplitudeServerUrl> Refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return std::nullopt;
}

}  // namespace

std::optional<AmplitudeServerUrl> AmplitudeServerUrl::Parse(std::string_view url, std::string* reason) {
  AmplitudeServerUrl parsed;
  std::string_view rest;
  if (url.starts_with("https://")) {
    parsed.secure = true;
    parsed.port = 443;
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    parsed.secure = false;
    parsed.port = 80;
    rest = url.substr(7);
  } else {
    return Refuse(reason, "the server address must start with https:// (or http:// on this machine)");
  }
  size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  // Tested on everything after the scheme, so "host?x" is caught even when no slash follows the
  // host.
  if (rest.find_first_of("?#") != std::string_view::npos)
    return Refuse(reason, "the server address cannot hold a query or a fragment");
  if (authority.find('@') != std::string_view::npos)
    return Refuse(reason, "the server address cannot hold a user name or password");

  bool bracketed = false;
  std::string_view portText;
  if (authority.starts_with('[')) {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return Refuse(reason, "the server address has an unclosed '['");
    parsed.host = std::string(authority.substr(1, close - 1));
    bracketed = true;
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return Refuse(reason, "the server address has text after its host");
      portText = after.substr(1);
      if (portText.empty()) return Refuse(reason, "the server address has an empty port");
    }
  } else {
    // The first colon ends the host, so IPv6 needs its brackets: a bare "::1" leaves an empty host
    // and is refused.
    size_t colon = authority.find(':');
    parsed.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return Refuse(reason, "the server address has an empty port");
    }
  }
  if (parsed.host.empty()) return Refuse(reason, "the server address has no host");
  // A colon passes only inside brackets; Origin relies on this when it takes a colon in the host
  // as the sign of IPv6.
  for (char c : parsed.host) {
    bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || (bracketed && c == ':');
    if (!ok) return Refuse(reason, "the server address has a bad host");
  }
  if (!portText.empty()) {
    int port = 0;
    for (char c : portText) {
      // The range test inside the loop stops a long digit string before it can overflow: the value
      // reaches at most 655359, and the next digit is then refused. The test after the loop
      // catches a last digit that went too far, as in 99999.
      if (!std::isdigit(static_cast<unsigned char>(c)) || port > 65535)
        return Refuse(reason, "the server address has a bad port");
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return Refuse(reason, "the server address has a bad port");
    parsed.port = port;
  }
  while (path.ends_with('/')) path.remove_suffix(1);
  // A path of just "/" ends up empty, and "/api//" becomes "/api", so appending ENDPOINT never
  // doubles the slash.
  parsed.basePath = std::string(path);

  if (!parsed.secure && !IsLoopback(parsed.host, bracketed))
    return Refuse(reason, "plain http:// is allowed only to a loopback address; use https://");
  return parsed;
}

std::string AmplitudeServerUrl::Origin() const {
  bool ipv6 = host.find(':') != std::string::npos;
  return std::string(secure ? "https://" : "http://") + (ipv6 ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

}  // namespace Engine
