/*
 * Turns the outcome of one batch upload into a verdict the uploader can act on. FromStatus tests
 * the exact statuses 200, 413 and 400 first, each with its own return, and lets everything else
 * fall through to Retry; only a 400 has its body parsed. NoAnswer covers the case where there is
 * no status at all.
 */
#include "platform/net/AmplitudeAnswer.h"

#include <algorithm>
#include <optional>

#include "platform/codec/Json.h"

namespace Engine {
namespace {

// Amplitude names rejected events either as {"field": [positions...]} or as [positions...].
void CollectPositions(const JsonValue& field, size_t batchSize, std::vector<size_t>& out) {
  // Entries that are not unsigned integers or lie past the batch are skipped, so each position
  // kept can index the batch.
  auto take = [&](const JsonValue& list) {
    if (!list.IsArray()) return;
    for (const JsonValue& item : list.items())
      if (item.IsUnsigned() && item.GetUint64() < batchSize)
        out.push_back(static_cast<size_t>(item.GetUint64()));
  };
  if (field.IsObject()) {
    for (const auto& [name, list] : field.members()) take(list);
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
    const JsonValue json = Json::TryParse(body).value_or(JsonValue());
    std::string error;
    if (const JsonValue* text = json.Find("error"); text && text->IsString()) error = text->GetString();
    // Its text goes on to name the key itself, so it is never repeated.
    if (error.starts_with("Invalid API key")) {
      answer.verdict = Verdict::InvalidApiKey;
      answer.detail = "HTTP 400 Invalid API key";
      return answer;
    }
    for (const char* name : {"events_with_invalid_fields", "events_with_missing_fields",
                             "events_with_invalid_id_lengths", "silenced_events"})
      if (const JsonValue* field = json.Find(name)) CollectPositions(*field, batchSize, answer.dropped);
    // One event may be named under several fields: positions 3, 1, 3 become 1, 3.
    std::sort(answer.dropped.begin(), answer.dropped.end());
    answer.dropped.erase(std::unique(answer.dropped.begin(), answer.dropped.end()), answer.dropped.end());
    // With no usable position, the bad events cannot be told from the good ones, so the whole
    // batch goes.
    answer.verdict = answer.dropped.empty() ? Verdict::DropBatch : Verdict::DropNamed;
    answer.detail = error.empty() ? "HTTP 400" : "HTTP 400 " + error;
    return answer;
  }
  answer.verdict = Verdict::Retry;
  // The kind groups failures for the log: 500 and 503 share one, while the detail keeps the exact
  // status.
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
