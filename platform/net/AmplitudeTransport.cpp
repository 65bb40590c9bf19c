/*
 * Sends one JSON body per Post call through a single HTTP client that is set up once in the
 * constructor, and turns the library's outcome into a plain Result. Abort acts on that same
 * client, which is how it reaches a Post running on another thread.
 */
#include "platform/net/AmplitudeTransport.h"

#include <httplib.h>

namespace Engine {

struct AmplitudeTransport::State {
  std::string path;
  httplib::Client client;
  explicit State(const AmplitudeServerUrl& server) : path(server.Path()), client(server.Origin()) {}
};

AmplitudeTransport::AmplitudeTransport(const AmplitudeServerUrl& server)
    : _state(std::make_unique<State>(server)) {
  auto& client = _state->client;
  client.set_connection_timeout(CONNECT_TIMEOUT_SECONDS, 0);
  client.set_read_timeout(REQUEST_TIMEOUT_SECONDS, 0);
  client.set_write_timeout(REQUEST_TIMEOUT_SECONDS, 0);
  client.set_compress(false);
  client.set_keep_alive(false);
  // A redirect is not followed; its 3xx status comes back to the caller like any other answer.
  client.set_follow_location(false);
  // Without a CA file the library loads OpenSSL's default paths: the system store.
  if (server.secure) client.enable_server_certificate_verification(true);
}

AmplitudeTransport::~AmplitudeTransport() = default;

AmplitudeTransport::Result AmplitudeTransport::Post(const std::string& body) {
  Result result;
  httplib::Headers headers{{"Accept", "*/*"}};
  auto response = _state->client.Post(_state->path, headers, body, "application/json");
  // Any HTTP status counts as answered, 4xx and 5xx included, so callers must look at `status`
  // before they treat the upload as accepted.
  if (response) {
    result.answered = true;
    result.status = response->status;
    result.body = response->body;
    return result;
  }
  httplib::Error error = response.error();
  // Only a connect timeout is reported as "timeout"; errors without a case of their own become
  // "network error", with the library's text in errorDetail.
  switch (error) {
    case httplib::Error::ConnectionTimeout:
      result.errorKind = "timeout";
      break;
    case httplib::Error::SSLServerVerification:
      result.errorKind = "certificate";
      break;
    case httplib::Error::SSLConnection:
      result.errorKind = "secure connection";
      break;
    case httplib::Error::SSLLoadingCerts:
      result.errorKind = "certificate store";
      break;
    default:
      result.errorKind = "network error";
      break;
  }
  result.errorDetail = httplib::to_string(error);
  return result;
}

void AmplitudeTransport::Abort() {
  _state->client.stop();
}

}  // namespace Engine
