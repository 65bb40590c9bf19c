#include "platform/net/AmplitudeAnswer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {
namespace {

// Amplitude names rejected events either as {"field": [positions...]} or as [positions...].
void CollectPositions(const nlohmann::json& field, size_t batchSize, std::vector<size_t>& out) {
  auto take = [&](const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const auto& item : list)
      if (item.is_number_unsigned() && item.get<uint64_t>() < batchSize) out.push_back(item.get<size_t>());
  };
  if (field.is_object()) {
    for (const auto& [name, list] : field.items()) take(list);
  } else {
    take(field);
  }
}

}  // namespace

AmplitudeAnswer AmplitudeAnswer::FromStatus(int status, std::string_view body, size_t batchSize) {
  AmplitudeAnswer answer;
  if (status == 200) {
    answer.verdict = Verdict::Accepted;
    return answer;
  }
  if (status == 413) {
    answer.verdict = Verdict::TooLarge;
    answer.detail = "HTTP 413";
    return answer;
  }
  if (status == 400) {
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    std::string error;
    if (json.is_object() && json.contains("error") && json["error"].is_string()) error = json["error"];
    // Its text goes on to name the key itself, so it is never repeated.
    if (error.starts_with("Invalid API key")) {
      answer.verdict = Verdict::InvalidApiKey;
      answer.detail = "HTTP 400 Invalid API key";
      return answer;
    }
    if (json.is_object()) {
      for (const char* name : {"events_with_invalid_fields", "events_with_missing_fields",
                               "events_with_invalid_id_lengths", "silenced_events"})
        if (json.contains(name)) CollectPositions(json[name], batchSize, answer.dropped);
    }
    std::sort(answer.dropped.begin(), answer.dropped.end());
    answer.dropped.erase(std::unique(answer.dropped.begin(), answer.dropped.end()), answer.dropped.end());
    answer.verdict = answer.dropped.empty() ? Verdict::DropBatch : Verdict::DropNamed;
    answer.detail = error.empty() ? "HTTP 400" : "HTTP 400 " + error;
    return answer;
  }
  answer.verdict = Verdict::Retry;
  if (status == 429) {
    answer.kind = "throttled";
  } else if (status >= 500 && status <= 599) {
    answer.kind = "server error";
  } else {
    // Nothing the API promises; keeping the events and backing off loses nothing.
    answer.kind = "unexpected answer";
  }
  answer.detail = "HTTP " + std::to_string(status);
  return answer;
}

AmplitudeAnswer AmplitudeAnswer::NoAnswer(std::string kind, std::string detail) {
  AmplitudeAnswer answer;
  answer.verdict = Verdict::Retry;
  answer.kind = std::move(kind);
  answer.detail = std::move(detail);
  return answer;
}

}  // namespace Engine
