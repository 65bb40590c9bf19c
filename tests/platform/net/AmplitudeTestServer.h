#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// An HTTP V2 endpoint on 127.0.0.1 with scripted answers. It keeps every request and, like the
// real service, counts an event once per insert_id however often it arrives.
class AmplitudeTestServer {
 public:
  struct Answer {
    int status = 200;
    std::string body = R"({"code":200})";
    bool drop = false;  // take the batch, then close the connection before answering
    bool hang = false;  // never answer (until the server is released or stopped)
  };
  struct Request {
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
    nlohmann::ordered_json json;
    Answer answer;
  };

  AmplitudeTestServer();
  ~AmplitudeTestServer();

  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  // Answers for the next requests, in order; after them every request gets `fallback`.
  void Script(std::vector<Answer> answers);
  void SetFallback(Answer answer);

  std::vector<Request> Requests();
  size_t RequestCount();
  // Real-time waits for what the client does in the background; false after 10 s.
  bool WaitForRequests(size_t count);
  bool WaitForEvents(size_t uniqueEvents);
  // Events taken (answered 200 or dropped after taking), once per insert_id, in arrival order.
  std::vector<nlohmann::ordered_json> Events();
  std::vector<std::string> EventTypes();
  // How often each insert_id was taken.
  std::map<std::string, int> TakenCounts();
  void ReleaseHangs();

  static Answer Status(int status, std::string body = "{}") { return Answer{status, std::move(body)}; }

 private:
  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = 0;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Answer> _script;
  Answer _fallback;
  std::vector<Request> _requests;
  std::vector<nlohmann::ordered_json> _events;
  std::map<std::string, int> _taken;
  bool _released = false;
};
