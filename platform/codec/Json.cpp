#include "platform/codec/Json.h"

#include <chrono>
#include <cstdio>

#include "platform/codec/CodecError.h"

namespace Engine {
namespace {

constexpr int64_t kTicksPerDay = 86'400 * Json::TICKS_PER_SECOND;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochDays = 719'162;

bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string Json::Dump(const Value& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // nlohmann writes U+2028 and U+2029 raw; they only occur inside strings, so escaping them in the
  // finished text is safe.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (static_cast<uint8_t>(text[i]) == 0xE2 && i + 2 < text.size() &&
        static_cast<uint8_t>(text[i + 1]) == 0x80 &&
        (static_cast<uint8_t>(text[i + 2]) == 0xA8 || static_cast<uint8_t>(text[i + 2]) == 0xA9)) {
      out += static_cast<uint8_t>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

Json::Value Json::Parse(std::string_view text) {
  try {
    return Value::parse(text);
  } catch (const nlohmann::ordered_json::exception& e) {
    throw CodecError(e.what());
  }
}

std::optional<Json::Value> Json::TryParse(std::string_view text) {
  Value value = Value::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

const Json::Value* Json::FindMember(const Value& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  if (auto it = object.find(name); it != object.end()) return &*it;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < key.size(); ++i) same = lower(key[i]) == lower(name[i]);
    if (same) return &*it;
  }
  return nullptr;
}

Json::Value Json::FromOptional(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

std::optional<std::string> Json::ToOptional(const Value& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::string Json::FormatUtcDateTime(int64_t ticks) {
  if (ticks < 0 || ticks > MAX_TICKS) throw CodecError("The date-time is outside the range of the calendar.");
  int64_t days = ticks / kTicksPerDay;
  int64_t inDay = ticks % kTicksPerDay;
  std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days - kEpochDays}}};
  int64_t seconds = inDay / TICKS_PER_SECOND;
  int64_t fraction = inDay % TICKS_PER_SECOND;
  char buffer[48];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                        static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                        static_cast<int>(seconds % 60));
  std::string out(buffer, static_cast<size_t>(n));
  if (fraction != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07d", static_cast<int>(fraction));
    std::string f(digits);
    while (f.back() == '0') f.pop_back();
    out += "." + f;
  }
  out += "Z";
  return out;
}

std::optional<int64_t> Json::ParseUtcDateTime(std::string_view text) {
  size_t pos = 0;
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
    return std::nullopt;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    size_t start = pos;
    int64_t scale = TICKS_PER_SECOND;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (pos - start < 7) {
        scale /= 10;
        fraction += (text[pos] - '0') * scale;
      }
      ++pos;
    }
    if (pos == start) return std::nullopt;
  }
  int64_t offsetTicks = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    int sign = text[pos] == '+' ? 1 : -1;
    ++pos;
    int oh, om;
    if (!ReadDigits(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, om) ||
        oh > 14 || om > 59)
      return std::nullopt;
    offsetTicks = sign * (oh * 3600LL + om * 60LL) * TICKS_PER_SECOND;
  }
  if (pos != text.size()) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}};
  if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + kEpochDays;
  int64_t ticks = days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * TICKS_PER_SECOND +
                  fraction - offsetTicks;
  if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
  return ticks;
}

}  // namespace Engine
