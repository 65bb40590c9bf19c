#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the client does with the server's answer to one batch.
struct AmplitudeAnswer {
  enum class Verdict {
    Accepted,       // 200: the batch is delivered
    InvalidApiKey,  // 400 "Invalid API key...": stop uploading for the run, keep the events
    DropNamed,      // 400 naming events: drop those, send the rest again
    DropBatch,      // 400 naming none: the batch can never be taken
    TooLarge,       // 413: halve the batch; a single event is dropped
    Retry,          // 429, 5xx, no answer: back off and send again
  };

  Verdict verdict = Verdict::Retry;
  std::vector<size_t> dropped;  // DropNamed: batch positions, ascending, each once
  std::string kind;             // Retry: the failure's kind, logged once per run
  std::string detail;           // for the log; never holds the API key

  // `batchSize` bounds the positions an answer may name.
  static AmplitudeAnswer FromStatus(int status, std::string_view body, size_t batchSize);
  static AmplitudeAnswer NoAnswer(std::string kind, std::string detail);
};

}  // namespace Engine
