/*
 * Reads and writes JSON text for the program's own value type, and converts between tick counts
 * and ISO 8601 date-times. Parsing feeds the library's events to JsonBuilder, which grows the tree
 * in place and gives up its root once the text is accepted. Writing walks the tree recursively
 * with JsonWriter, which appends to a string. The date functions count ticks from 0001-01-01 and
 * shift by kEpochDays to use the chrono calendar, which counts from 1970.
 */
#include "platform/codec/Json.h"

// The library parses (its event interface fills our own values) and formats floating numbers;
// everything else is written here.
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/codec/CodecError.h"

namespace Engine {
namespace {

constexpr int64_t kTicksPerDay = 86'400 * Json::TICKS_PER_SECOND;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochDays = 719'162;

// Takes exactly `count` digits, with no sign or space. `pos` moves only on success, but `value`
// may already be overwritten on failure.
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

// Writes values the way the library writes them, so that saves and reports keep every byte.
class JsonWriter {
 public:
  // Keeps a reference to `out`, which must outlive the writer.
  JsonWriter(std::string& out, int indent, bool escapeLineSeparators)
      : _out(out), _indent(indent), _escapeLineSeparators(escapeLineSeparators) {}

  // `depth` is the number of containers around the value. Array and Object call back into this
  // method, so deep nesting uses call stack here, unlike in JsonBuilder.
  void Write(const JsonValue& value, int depth) {
    switch (value.kind()) {
      case JsonValue::Kind::Null:
        _out += "null";
        break;
      case JsonValue::Kind::Boolean:
        _out += value.GetBool() ? "true" : "false";
        break;
      case JsonValue::Kind::Integer:
        Integer(value.GetInt64());
        break;
      case JsonValue::Kind::Unsigned:
        Integer(value.GetUint64());
        break;
      case JsonValue::Kind::Float:
        Float(value.GetDouble());
        break;
      case JsonValue::Kind::String:
        String(value.GetString());
        break;
      case JsonValue::Kind::Array:
        Array(value, depth);
        break;
      case JsonValue::Kind::Object:
        Object(value, depth);
        break;
    }
  }

 private:
  template <class T>
  void Integer(T value) {
    // The longest 64-bit values take 20 characters, and to_chars adds no terminator.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, end);
  }

  void Float(double value) {
    // JSON has no notation for NaN or infinity, so these read back as null.
    if (!std::isfinite(value)) {
      _out += "null";
      return;
    }
    // The library keeps a fraction on whole values, so 1.0 is written "1.0" and reads back as a
    // floating number.
    _out += nlohmann::json(value).dump();
  }

  void Array(const JsonValue& value, int depth) {
    const std::vector<JsonValue>& items = value.items();
    if (items.empty()) {
      _out += "[]";
      return;
    }
    _out.push_back('[');
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) _out.push_back(',');
      NewLine(depth + 1);
      Write(items[i], depth + 1);
    }
    // The closing bracket goes back to the container's own depth: at indent 2 an outermost array
    // has its items two spaces in and its bracket at the margin.
    NewLine(depth);
    _out.push_back(']');
  }

  void Object(const JsonValue& value, int depth) {
    const std::vector<JsonValue::Member>& members = value.members();
    if (members.empty()) {
      _out += "{}";
      return;
    }
    _out.push_back('{');
    for (size_t i = 0; i < members.size(); ++i) {
      if (i > 0) _out.push_back(',');
      NewLine(depth + 1);
      String(members[i].first);
      _out += _indent >= 0 ? ": " : ":";
      Write(members[i].second, depth + 1);
    }
    NewLine(depth);
    _out.push_back('}');
  }

  void NewLine(int depth) {
    // Indent 0 still breaks lines, without leading spaces; only a negative indent keeps everything
    // on one line.
    if (_indent < 0) return;
    _out.push_back('\n');
    _out.append(static_cast<size_t>(depth) * static_cast<size_t>(_indent), ' ');
  }

  // UTF-8 is copied; a run of bytes that is not UTF-8 becomes one U+FFFD: an impossible lead byte
  // alone, else the lead byte and the continuation bytes that fit it, and the byte that broke the
  // sequence is read again on its own.
  void String(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    _out.push_back('"');
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
      const auto b = static_cast<uint8_t>(text[i]);
      if (b < 0x80) {
        switch (b) {
          case '"':
            _out += "\\\"";
            break;
          case '\\':
            _out += "\\\\";
            break;
          case '\b':
            _out += "\\b";
            break;
          case '\f':
            _out += "\\f";
            break;
          case '\n':
            _out += "\\n";
            break;
          case '\r':
            _out += "\\r";
            break;
          case '\t':
            _out += "\\t";
            break;
          default:
            if (b <= 0x1F) {
              _out += "\\u00";
              _out.push_back(kHex[b >> 4]);
              _out.push_back(kHex[b & 0xF]);
            } else {
              _out.push_back(static_cast<char>(b));
            }
        }
        ++i;
        continue;
      }
      // The well-formed sequences: the second byte's range depends on the lead byte.
      size_t length = 0;
      // Narrowed below for some lead bytes: after 0xE0 or 0xF0 a lower second byte would encode a
      // character that fits a shorter sequence.
      uint8_t low = 0x80, high = 0xBF;
      if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
      } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;  // no surrogates
      } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
      } else {
        // Reached for 0x80 to 0xC1 and 0xF5 to 0xFF.
        _out += kReplacement;
        ++i;
        continue;
      }
      size_t k = 1;
      for (; k < length && i + k < n; ++k) {
        const auto c = static_cast<uint8_t>(text[i + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) break;
      }
      // Also true when the text ends inside a sequence. For E2 82 41, k stops at 2: one
      // replacement is written and the loop goes on at 0x41, the letter A.
      if (k < length) {
        _out += kReplacement;
        i += k;
        continue;
      }
      // U+2028 and U+2029 are E2 80 A8 and E2 80 A9. Reading two bytes ahead stays in range
      // because a complete three-byte sequence was just checked.
      if (_escapeLineSeparators && b == 0xE2 && static_cast<uint8_t>(text[i + 1]) == 0x80 &&
          (static_cast<uint8_t>(text[i + 2]) == 0xA8 || static_cast<uint8_t>(text[i + 2]) == 0xA9))
        _out += static_cast<uint8_t>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      else
        _out.append(text.data() + i, length);
      i += length;
    }
    _out.push_back('"');
  }

  std::string& _out;
  int _indent;
  bool _escapeLineSeparators;
};

// Builds values from the library's parse events. Containers being filled are kept on a stack of
// our own, so depth costs no call stack.
class JsonBuilder {
 public:
  // Holds the finished tree only if the parse succeeded; after an error it may be partly filled.
  JsonValue root;
  std::string error;
  size_t errorByte = 0;

  // In these event methods, returning true lets the parser go on and false stops it.
  bool null() { return Put(JsonValue()); }
  bool boolean(bool value) { return Put(JsonValue(value)); }
  bool number_integer(int64_t value) { return Put(JsonValue(value)); }
  bool number_unsigned(uint64_t value) { return Put(JsonValue(value)); }
  bool number_float(double value, const std::string&) { return Put(JsonValue(value)); }
  bool string(std::string& value) { return Put(JsonValue(std::move(value))); }
  bool binary(nlohmann::json::binary_t&) { return false; }  // JSON text has none
  // The new container is put in its final place first and filled there through the pointer, so
  // nothing is copied when it closes.
  bool start_object(size_t) {
    _open.push_back(&Place(JsonValue::MakeObject()));
    return true;
  }
  bool key(std::string& name) {
    // A repeated name reuses the first member's place.
    _member = &(*_open.back())[name];
    *_member = JsonValue();
    return true;
  }
  bool end_object() {
    _open.pop_back();
    return true;
  }
  bool start_array(size_t) {
    _open.push_back(&Place(JsonValue::MakeArray()));
    return true;
  }
  bool end_array() {
    _open.pop_back();
    return true;
  }
  // Keeps the message and position for Parse to throw; TryParse drops them.
  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception& e) {
    error = e.what();
    errorByte = position;
    return false;
  }

 private:
  bool Put(JsonValue value) {
    Place(std::move(value));
    return true;
  }
  // Puts a value where the parse stands: at the root, at the end of the open array, or in the
  // member that key() chose last. The reference returned is to the stored value, which the start
  // events need.
  JsonValue& Place(JsonValue value) {
    if (_open.empty()) {
      root = std::move(value);
      return root;
    }
    JsonValue& container = *_open.back();
    if (container.IsArray()) {
      container.Push(std::move(value));
      return container.At(container.size() - 1);
    }
    *_member = std::move(value);
    return *_member;
  }

  // Outermost first. The pointers stay good because only the innermost container grows, and a
  // parent gets its next element after the child has been popped.
  std::vector<JsonValue*> _open;
  // Set by key() and used by the very next value; a later key may move the members, so it must not
  // be kept longer.
  JsonValue* _member = nullptr;
};

}  // namespace

// Compact form, with the two Unicode line separators escaped; Write copies them as they are.
std::string Json::Dump(const Value& value) {
  std::string out;
  JsonWriter(out, -1, true).Write(value, 0);
  return out;
}

std::string Json::Write(const Value& value, int indent) {
  std::string out;
  JsonWriter(out, indent, false).Write(value, 0);
  return out;
}

Json::Value Json::Parse(std::string_view text) {
  JsonBuilder builder;
  // The parser is strict by default, so anything but white space after the first value is an error
  // too.
  if (!nlohmann::json::sax_parse(text, &builder)) throw JsonSyntaxError(builder.error, builder.errorByte);
  // `root` is a member, not a local variable, so without the move the whole tree would be copied.
  return std::move(builder.root);
}

std::optional<Json::Value> Json::TryParse(std::string_view text) {
  JsonBuilder builder;
  if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
  return std::move(builder.root);
}

// An exact match wins over an earlier one that differs in case: with "ID" then "Id", asking for
// "Id" finds the second, while "id" finds the first. The result points into `object`.
const Json::Value* Json::FindMember(const Value& object, std::string_view name) {
  if (!object.IsObject()) return nullptr;
  if (const Value* exact = object.Find(name)) return exact;
  // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const JsonValue::Member& member : object.members()) {
    const std::string& key = member.first;
    if (key.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < key.size(); ++i) same = lower(key[i]) == lower(name[i]);
    if (same) return &member.second;
  }
  return nullptr;
}

Json::Value Json::FromOptional(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

// Numbers and booleans are not turned into text; like null, they give nullopt.
std::optional<std::string> Json::ToOptional(const Value& value) {
  if (!value.IsString()) return std::nullopt;
  return value.GetString();
}

// Tick 0 gives "0001-01-01T00:00:00Z".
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
  // Whole seconds get no fraction. Otherwise trailing zeros go, so half a second, "5000000",
  // becomes ".5"; a nonzero digit is sure to stop the loop.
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

// Accepts an offset, "Z" or neither; a time with neither is taken as UTC. Bad text gives nullopt
// and does not throw.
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
      // Digits past the seventh are read but dropped, so the fraction is cut off, not rounded.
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
    // Subtracted below, since a local time ahead of UTC is an earlier instant: 12:00+02:00 is
    // 10:00Z.
    offsetTicks = sign * (oh * 3600LL + om * 60LL) * TICKS_PER_SECOND;
  }
  if (pos != text.size()) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}};
  // Checked before the day count, which needs a real date: 30 February fails ok(). Second 60 is
  // refused as well.
  if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + kEpochDays;
  int64_t ticks = days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * TICKS_PER_SECOND +
                  fraction - offsetTicks;
  // The offset can push a valid date off the scale: 0001-01-01T00:00:00+01:00 lies an hour before
  // tick 0.
  if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
  return ticks;
}

}  // namespace Engine
