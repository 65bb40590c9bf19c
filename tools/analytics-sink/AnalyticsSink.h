#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace Pitfray {

// A stand-in for Amplitude's HTTP V2 endpoint on 127.0.0.1, for people watching what the game
// sends: every event of an accepted batch is printed to `out` as one JSON line. A batch the
// real service would refuse gets its 400 and is not printed; the first `failFirst` requests
// are answered 500, to watch the client retry.
class AnalyticsSink {
 public:
  struct Options {
    int port = 8765;  // 0: any free port
    int failFirst = 0;
  };

  AnalyticsSink(Options options, std::ostream& out);
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // Binds and serves on a thread of its own. False and `error` when the port cannot be had.
  bool Start(std::string* error);
  void Stop();
  int port() const { return _port; }

  size_t AcceptedEvents();
  bool WaitForAcceptedEvents(size_t count, std::chrono::milliseconds timeout);

 private:
  struct Server;
  std::string Handle(const std::string& body, int* status);

  Options _options;
  std::ostream& _out;
  std::unique_ptr<Server> _server;
  std::thread _thread;
  int _port = 0;
  std::mutex _mutex;
  std::condition_variable _changed;
  int _requests = 0;
  size_t _accepted = 0;
};

// The command line: analytics-sink [--port N] [--fail-first K]. Serves until SIGINT or SIGTERM;
// returns the exit status (2 for a bad command line or a port that cannot be had).
int RunAnalyticsSink(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace Pitfray
