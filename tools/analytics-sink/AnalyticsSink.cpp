/*
 * Answers event uploads on the loopback address like the analytics service would, and prints each
 * event of an accepted batch as one JSON line. Start binds the port and runs the HTTP loop on its
 * own thread, where every upload goes through Handle. One mutex covers the request count, the
 * accepted count and the output, and a condition variable wakes callers waiting for events. The
 * command-line entry point wraps this and runs until SIGINT or SIGTERM.
 */
#include "tools/analytics-sink/AnalyticsSink.h"

#include <httplib.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/codec/Json.h"

namespace Pitfray {

using Engine::Json;
using Engine::JsonValue;

struct AnalyticsSink::Server {
  httplib::Server http;
};

AnalyticsSink::AnalyticsSink(Options options, std::ostream& out)
    : _options(options), _out(out), _server(std::make_unique<Server>()) {}

// The thread uses the server and this object, so it has to be joined before the members go;
// destroying a joinable std::thread would also end the process.
AnalyticsSink::~AnalyticsSink() {
  Stop();
}

bool AnalyticsSink::Start(std::string* error) {
  _server->http.Post("/2/httpapi", [this](const httplib::Request& req, httplib::Response& res) {
    int status = 200;
    std::string body = Handle(req.body, &status);
    res.status = status;
    res.set_content(body, "application/json");
  });
  // Both ways of binding end in one convention: the real port, or a value of 0 or less on failure.
  // Binding here and not on the thread lets Start report a port already in use.
  _port = _options.port == 0 ? _server->http.bind_to_any_port("127.0.0.1")
                             : (_server->http.bind_to_port("127.0.0.1", _options.port) ? _options.port : -1);
  if (_port <= 0) {
    if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(_options.port);
    return false;
  }
  _thread = std::thread([this] { _server->http.listen_after_bind(); });
  // A stop() before the loop runs would be lost.
  while (!_server->http.is_running()) std::this_thread::yield();
  return true;
}

void AnalyticsSink::Stop() {
  // Nothing to join if Start never succeeded or Stop has already run, so the destructor can follow
  // an explicit Stop.
  if (!_thread.joinable()) return;
  _server->http.stop();
  _thread.join();
}

std::string AnalyticsSink::Handle(const std::string& body, int* status) {
  // Held for the whole request, so the lines of two batches cannot mix.
  std::lock_guard lock(_mutex);
  // Counted before the body is looked at, so malformed requests use up failures too. With
  // failFirst 2, requests 1 and 2 get 500 and request 3 is the first one examined.
  if (++_requests <= _options.failFirst) {
    *status = 500;
    return R"json({"code":500,"error":"failing on purpose (--fail-first)"})json";
  }
  auto refuse = [&](std::initializer_list<std::pair<const char*, JsonValue>> fields) {
    *status = 400;
    JsonValue answer = JsonValue::MakeObject();
    for (const auto& [name, value] : fields) answer[name] = value;
    answer["code"] = 400;
    return Json::Write(answer);
  };
  const std::optional<JsonValue> parsed = Json::TryParse(body);
  if (!parsed || !parsed->IsObject()) return refuse({{"error", "Invalid JSON request body"}});
  const JsonValue& request = *parsed;
  const JsonValue* apiKey = request.Find("api_key");
  if (!apiKey || !apiKey->IsString() || apiKey->GetString().empty())
    return refuse({{"error", "Request missing required field"}, {"missing_field", "api_key"}});
  const JsonValue* events = request.Find("events");
  if (!events || !events->IsArray())
    return refuse({{"error", "Request missing required field"}, {"missing_field", "events"}});

  // Gathers the indexes of all incomplete events before deciding. If only the second event lacks
  // its type, the answer holds {"event_type":[1]} and nothing of the batch is printed.
  JsonValue missing = JsonValue::MakeObject();
  for (size_t i = 0; i < events->size(); ++i) {
    const JsonValue& event = (*events)[i];
    auto hasText = [&](const char* name) {
      // An element that is not an object has no fields, so its index is listed under both names.
      const JsonValue* field = event.IsObject() ? event.Find(name) : nullptr;
      return field && field->IsString() && !field->GetString().empty();
    };
    if (!hasText("event_type")) missing["event_type"].Push(i);
    // Either id is enough; an event with neither is listed under device_id.
    if (!hasText("device_id") && !hasText("user_id")) missing["device_id"].Push(i);
  }
  if (!missing.empty())
    return refuse({{"error", "Request missing required field"}, {"events_with_missing_fields", missing}});

  for (const JsonValue& event : events->items()) _out << Json::Write(event) << '\n';
  // Flushed before the count rises, so a woken waiter finds the lines already written.
  _out.flush();
  _accepted += events->size();
  _changed.notify_all();
  JsonValue answer = JsonValue::MakeObject();
  answer["code"] = 200;
  answer["events_ingested"] = events->size();
  answer["payload_size_bytes"] = body.size();
  answer["server_upload_time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
  return Json::Write(answer);
}

size_t AnalyticsSink::AcceptedEvents() {
  std::lock_guard lock(_mutex);
  return _accepted;
}

bool AnalyticsSink::WaitForAcceptedEvents(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(_mutex);
  // The count runs from construction, not from this call, so events accepted earlier satisfy it at
  // once. False means the timeout passed first.
  return _changed.wait_for(lock, timeout, [&] { return _accepted >= count; });
}

int RunAnalyticsSink(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Answers like Amplitude's /2/httpapi on 127.0.0.1 and prints every accepted event as one JSON line."};
  AnalyticsSink::Options options;
  app.add_option("--port", options.port, "port to listen on (0: any free one)")->check(CLI::Range(0, 65535));
  app.add_option("--fail-first", options.failFirst, "answer the first K requests with 500")
      ->check(CLI::NonNegativeNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "analytics-sink: " << e.what() << '\n';
    return 2;
  }

  // Signals wait for the main thread (sigwait), not a handler: stopping the server is not
  // something a handler may do.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before Start: new threads inherit the mask, and a server thread with these signals
  // unblocked could receive one and end the process by default.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  AnalyticsSink sink(options, out);
  std::string error;
  if (!sink.Start(&error)) {
    err << "analytics-sink: " << error << '\n';
    return 2;
  }
  // Goes to err because out carries only event lines. It shows the port actually bound, which
  // matters when 0 was asked for.
  err << "analytics-sink: listening on http://127.0.0.1:" << sink.port() << " (POST /2/httpapi)" << std::endl;
  int signal = 0;
  sigwait(&stopSignals, &signal);
  sink.Stop();
  return 0;
}

}  // namespace Pitfray
