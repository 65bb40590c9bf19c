#pragma once
#include <memory>
#include <string>

#include "platform/net/AmplitudeServerUrl.h"

namespace Engine {

// One POST to the HTTP V2 endpoint: a JSON body sent whole with its Content-Length, never
// compressed or chunked; https checks the certificate against the system's CA store. Connects
// time out after 5 s and reads and writes after 10 s.
class AmplitudeTransport {
 public:
  static constexpr int CONNECT_TIMEOUT_SECONDS = 5;
  static constexpr int REQUEST_TIMEOUT_SECONDS = 10;

  struct Result {
    bool answered = false;  // the server sent a whole answer
    int status = 0;
    std::string body;
    std::string errorKind;  // when not answered: "timeout", "network error", "certificate", ...
    std::string errorDetail;
  };

  explicit AmplitudeTransport(const AmplitudeServerUrl& server);
  ~AmplitudeTransport();
  AmplitudeTransport(const AmplitudeTransport&) = delete;
  AmplitudeTransport& operator=(const AmplitudeTransport&) = delete;

  Result Post(const std::string& body);
  // From another thread: cuts the request in flight short (it ends as a network error).
  void Abort();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace Engine
