/*
 * Turns log calls into prefixed text and hands it to the engine. The overloads taking a format run
 * FormatSafely first, and they all end in the overload with a context, which traces, filters, logs
 * and then raises OnSevereLog. LogException follows the same steps without the filter. The prefix
 * relies on a tag cached in one atomic pointer that all threads share.
 */
#include "framework/logging/DevLog.h"

#include <atomic>
#include <memory>
#include <typeinfo>

#include "platform/engine/Application.h"
#include "platform/engine/DemangledName.h"
#include "platform/text/ArgumentNullException.h"
#include "platform/text/FormatException.h"
#include "platform/text/String.h"

namespace Korvelsoft {
namespace {
// Published once and never changed while in use; a race computes the same text twice.
std::atomic<const std::string*> g_tag{nullptr};

std::string ComputeTag() {
  std::string id = Engine::Application::identifier();
  for (char& c : id)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // "com.studio.game" gives "GAME"; an identifier without a dot is used whole.
  size_t dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

bool PassesFilter(Engine::LogType type) {
  return type == Engine::LogType::Error || type == Engine::LogType::Assert ||
         type == Engine::LogType::Exception;
}
}  // namespace

LogEvent DevLog::OnSevereLog;

const std::string& DevLog::Tag() {
  if (const std::string* tag = g_tag.load(std::memory_order_acquire)) return *tag;
  auto fresh = std::make_unique<std::string>(ComputeTag());
  const std::string* expected = nullptr;
  // Only one thread can publish. A loser finds the winner's pointer in expected, and its own copy
  // is freed by the unique_ptr.
  if (g_tag.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel))
    return *fresh.release();
  return *expected;
}

// Frees the string, so no reference obtained from Tag() may still be in use.
void DevLog::ResetTagCache() {
  delete g_tag.exchange(nullptr);
}

std::string DevLog::Prefix(std::string_view category) {
  const std::string& tag = Tag();
  std::string prefix;
  // The 4 covers the brackets: "[", "][" and "]".
  prefix.reserve(tag.size() + category.size() + 4);
  prefix.append("[").append(tag).append("][").append(category).append("]");
  return prefix;
}

void DevLog::Log(Engine::LogType type, std::string_view category, std::string_view message) {
  Log(nullptr, type, category, message);
}

void DevLog::Log(const Engine::Object* context, Engine::LogType type, std::string_view category,
                 std::string_view message) {
  // The engine logger has no context channel; the prefix names the category instead.
  (void)context;
  std::string prefix = Prefix(category);
  // Must stay ahead of the filter, or the trace would miss Log and Warning messages.
  Engine::Debug::Trace(type, prefix, message);
  if (!PassesFilter(type)) return;
  Engine::Debug::Log(type, prefix, message);
  // Calling an empty std::function throws, hence the test.
  if (OnSevereLog) OnSevereLog(type, prefix, std::string(message));
}

void DevLog::Log(Engine::LogType type, std::string_view category, std::string_view format,
                 const std::vector<Engine::FormatArg>* args) {
  Log(type, category, FormatSafely(format, args));
}

void DevLog::Log(Engine::LogType type, std::string_view category, const std::string* format,
                 const std::vector<Engine::FormatArg>* args) {
  Log(type, category, FormatSafely(format, args));
}

void DevLog::LogException(std::string_view category, const std::exception& exception) {
  std::string text = ExceptionText(exception);
  std::string prefix = Prefix(category);
  Engine::Debug::Trace(Engine::LogType::Exception, prefix, text);
  Engine::Debug::Log(Engine::LogType::Exception, "Exception", text);
  if (OnSevereLog) OnSevereLog(Engine::LogType::Exception, prefix, text);
}

std::string DevLog::FormatSafely(const std::string* format, const std::vector<Engine::FormatArg>* args) {
  try {
    return Engine::String::FormatList(format, args);
  } catch (const Engine::FormatException& e) {
    // The faulty format goes in as an argument, so its braces are not parsed again.
    return Engine::String::Format("{0} (FORMAT EXCEPTION: {1})", *format, e.Message());
  } catch (const Engine::ArgumentNullException& e) {
    // Either pointer may be the null one, so format is tested before it is dereferenced.
    if (format) return Engine::String::Format("{0} (ARGUMENT NULL EXCEPTION: {1})", *format, e.Message());
    return Engine::String::Format("(ARGUMENT NULL EXCEPTION: {0})", e.Message());
  }
}

std::string DevLog::FormatSafely(std::string_view format, const std::vector<Engine::FormatArg>* args) {
  const std::string text(format);
  return FormatSafely(&text, args);
}

std::string DevLog::ExceptionText(const std::exception& exception) {
  // typeid on a reference to a polymorphic class yields the dynamic type, so a caught
  // std::exception& still shows its derived class.
  return Engine::DemangledName(typeid(exception)) + ": " + exception.what();
}

}  // namespace Korvelsoft
