/*
 * Runs a loopback HTTP server on its own thread, so a test can script the answers and then inspect
 * what the client sent. For a POST the handler picks an answer, counts the events it accepts,
 * records the request and wakes the waiters, and then replies. All of that shares one mutex with
 * the test's side: the script and fallback feed the handler, the waits sleep on the condition
 * variable it signals, and the getters return copies.
 */
#include "AmplitudeTestServer.h"

#include <httplib.h>

#include <chrono>

AmplitudeTestServer::AmplitudeTestServer() : _server(std::make_unique<httplib::Server>()) {
  _server->Post("/2/httpapi", [this](const httplib::Request& req, httplib::Response& res) {
    Request request;
    request.path = req.path;
    request.body = req.body;
    for (const auto& [name, value] : req.headers) request.headers.emplace(name, value);
    // With exceptions off, a malformed body gives a discarded value instead of throwing. The
    // request is still recorded, but is_object() below is false and no events are taken.
    request.json = nlohmann::ordered_json::parse(req.body, nullptr, false);
    Answer answer;
    {
      std::unique_lock lock(_mutex);
      if (!_script.empty()) {
        answer = _script.front();
        _script.pop_front();
      } else {
        answer = _fallback;
      }
      request.answer = answer;
      // A hang takes nothing, even with drop set; a drop takes the batch whatever its status;
      // otherwise the status must be 200.
      if (!answer.hang && (answer.status == 200 || answer.drop) && request.json.is_object() &&
          request.json["events"].is_array()) {
        for (const auto& event : request.json["events"]) {
          std::string id = event.value("insert_id", "");
          // The increment yields the old count, so an id sent three times ends with a count of 3
          // and one stored event.
          if (_taken[id]++ == 0) _events.push_back(event);
        }
      }
      _requests.push_back(request);
      _changed.notify_all();
      // The wait gives up the mutex, so other requests and the getters carry on meanwhile. The
      // flag stays set once released, so later hangs pass straight through.
      if (answer.hang) _changed.wait(lock, [&] { return _released; });
    }
    if (answer.drop) {
      // Headers go out, then the body never does: the client sees the connection break.
      res.set_content_provider(64, "application/json",
                               [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  });
  _port = _server->bind_to_any_port("127.0.0.1");
  // Bound already: connections wait in the backlog until the loop runs.
  _thread = std::thread([this] { _server->listen_after_bind(); });
  // stop() before the loop runs would be lost and the join below would never return.
  while (!_server->is_running()) std::this_thread::yield();
}

AmplitudeTestServer::~AmplitudeTestServer() {
  // Must come first: the server loop waits for its running handlers before it returns, so a
  // handler still hanging would block the join.
  ReleaseHangs();
  _server->stop();
  _thread.join();
}

void AmplitudeTestServer::Script(std::vector<Answer> answers) {
  std::lock_guard lock(_mutex);
  for (auto& a : answers) _script.push_back(std::move(a));
}

void AmplitudeTestServer::SetFallback(Answer answer) {
  std::lock_guard lock(_mutex);
  _fallback = std::move(answer);
}

std::vector<AmplitudeTestServer::Request> AmplitudeTestServer::Requests() {
  std::lock_guard lock(_mutex);
  return _requests;
}

size_t AmplitudeTestServer::RequestCount() {
  std::lock_guard lock(_mutex);
  return _requests.size();
}

bool AmplitudeTestServer::WaitForRequests(size_t count) {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _requests.size() >= count; });
}

bool AmplitudeTestServer::WaitForEvents(size_t uniqueEvents) {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _events.size() >= uniqueEvents; });
}

std::vector<nlohmann::ordered_json> AmplitudeTestServer::Events() {
  std::lock_guard lock(_mutex);
  return _events;
}

std::vector<std::string> AmplitudeTestServer::EventTypes() {
  std::vector<std::string> types;
  // Events() locks and returns a copy. Locking here as well would deadlock, since the mutex is not
  // recursive.
  for (const auto& e : Events()) types.push_back(e.value("event_type", ""));
  return types;
}

std::map<std::string, int> AmplitudeTestServer::TakenCounts() {
  std::lock_guard lock(_mutex);
  return _taken;
}

void AmplitudeTestServer::ReleaseHangs() {
  std::lock_guard lock(_mutex);
  _released = true;
  _changed.notify_all();
}
