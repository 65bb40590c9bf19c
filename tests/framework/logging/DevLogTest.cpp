/*
 * Checks where log messages go and how their text is built. The tests expect a message to be
 * traced, while errors, asserts and exceptions are also written out and passed to a severe-log
 * handler. The fixture watches both ends, with a capture for the engine log and a list filled by
 * the handler. The tag in front of a message comes from the application identifier and is cached,
 * so a test that changes the identifier must reset the cache to see the effect.
 */
#include "framework/logging/DevLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"

using Engine::LogType;
using Korvelsoft::DevLog;

namespace {

// Holds one call of the severe-log handler, with its arguments copied.
struct Severe {
  LogType type;
  std::string tag;
  std::string message;
};

class DevLogTest : public testing::Test {
 protected:
  void SetUp() override {
    _savedIdentifier = Engine::Application::identifier();
    Engine::Application::SetIdentifier("com.korvelsoft.pitfray");
    // Has to follow the identifier change, so that the next message computes its tag from the new
    // value.
    DevLog::ResetTagCache();
    Engine::Debug::SetQuiet(true);
    DevLog::OnSevereLog = [this](LogType type, const std::string& tag, const std::string& message) {
      severe.push_back({type, tag, message});
    };
  }
  void TearDown() override {
    // The handler is static and captures this fixture, so it must be removed before the fixture is
    // destroyed.
    DevLog::OnSevereLog = nullptr;
    Engine::Debug::SetQuiet(false);
    Engine::Application::SetIdentifier(_savedIdentifier);
    DevLog::ResetTagCache();
  }

  Engine::Debug::Capture capture;
  std::vector<Severe> severe;

 private:
  std::string _savedIdentifier;
};

TEST_F(DevLogTest, OnlySevereTypesAreWrittenButEveryMessageIsTraced) {
  struct Case {
    LogType type;
    bool written;
  };
  // The value 5 lies outside the named types used here; it is traced like the others but not
  // treated as severe.
  const Case cases[] = {{LogType::Error, true}, {LogType::Assert, true},    {LogType::Warning, false},
                        {LogType::Log, false},  {LogType::Exception, true}, {static_cast<LogType>(5), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Both records are emptied per case, so the sizes below count a single message.
    capture.Clear();
    severe.clear();
    DevLog::Log(c.type, "Game", "message");
    ASSERT_EQ(capture.traced().size(), 1u);
    EXPECT_EQ(capture.traced()[0].prefix, "[PITFRAY][Game]");
    EXPECT_EQ(capture.traced()[0].text, "message");
    EXPECT_EQ(capture.written().size(), c.written ? 1u : 0u);
    EXPECT_EQ(severe.size(), c.written ? 1u : 0u);
  }
  DevLog::Log("Game", "plain log");
  DevLog::LogWarning(nullptr, "Game", "context warning");
  EXPECT_TRUE(capture.Contains("plain log"));
  EXPECT_TRUE(capture.Contains("context warning"));
  EXPECT_EQ(capture.written().size(), 0u);
}

TEST_F(DevLogTest, ErrorWritesPrefixedLineAndRaisesOnSevereLog) {
  DevLog::LogError("Save", "Save skipped due to previous error");
  ASSERT_EQ(capture.written().size(), 1u);
  EXPECT_EQ(capture.written()[0], "[PITFRAY][Save]: Save skipped due to previous error");
  ASSERT_EQ(severe.size(), 1u);
  EXPECT_EQ(severe[0].type, LogType::Error);
  // The handler gets tag and message separately; the colon between them exists just in the written
  // line.
  EXPECT_EQ(severe[0].tag, "[PITFRAY][Save]");
  EXPECT_EQ(severe[0].message, "Save skipped due to previous error");

  // An empty category keeps its brackets, which gives "[]".
  DevLog::LogError({}, "no category");
  EXPECT_EQ(capture.written().back(), "[PITFRAY][]: no category");
}

TEST_F(DevLogTest, TagIsTheLastIdentifierPartInUpperCaseAndCached) {
  struct Case {
    const char* identifier;
    const char* tag;
  };
  // "a.b." ends in a dot, so its last part, and with it the tag, is empty.
  const Case cases[] = {
      {"com.korvelsoft.pitfray", "PITFRAY"}, {"nodots", "NODOTS"}, {"a.b.", ""}, {"x.Mixed9", "MIXED9"}};
  for (const Case& c : cases) {
    Engine::Application::SetIdentifier(c.identifier);
    DevLog::ResetTagCache();
    EXPECT_EQ(DevLog::Tag(), c.tag) << c.identifier;
  }
  Engine::Application::SetIdentifier("com.other.changed");
  EXPECT_EQ(DevLog::Tag(), "MIXED9");  // read once per run
}

TEST_F(DevLogTest, FormatSafelyNeverThrows) {
  const std::vector<Engine::FormatArg> one{"Slot"};
  const std::string format = "Service of type {0} could not be found!";
  const std::string second = "only {1}";
  const std::string broken = "{x} here";
  // Pointers let a case pass a null format or a null argument list, which references could not
  // express.
  struct Case {
    const std::string* format;
    const std::vector<Engine::FormatArg>* args;
    const char* expected;
  };
  // On failure the unformatted text is kept and the reason is added in parentheses. With a null
  // format there is no text to keep, so the reason stands alone, and it is reported ahead of null
  // arguments. "{1}" fails with one argument because valid indexes stop at 0.
  const Case cases[] = {
      {&format, &one, "Service of type Slot could not be found!"},
      {&format, nullptr,
       "Service of type {0} could not be found! (ARGUMENT NULL EXCEPTION: Value cannot be null.\nParameter "
       "name: args)"},
      {&second, &one,
       "only {1} (FORMAT EXCEPTION: Index (zero based) must be greater than or equal to zero and less than "
       "the size of "
       "the argument list.)"},
      {&broken, &one, "{x} here (FORMAT EXCEPTION: Input string was not in a correct format.)"},
      {nullptr, &one, "(ARGUMENT NULL EXCEPTION: Value cannot be null.\nParameter name: format)"},
      {nullptr, nullptr, "(ARGUMENT NULL EXCEPTION: Value cannot be null.\nParameter name: format)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DevLog::FormatSafely(c.format, c.args), c.expected);
}

TEST_F(DevLogTest, FormattedOverloadsComposeSafely) {
  DevLog::LogError("Save", "Slot {0} failed after {1:0.0} s", 3, 1.25);
  // NoArgs acts as a null argument list, which is a format failure. The null in the next call is
  // one argument inside a list and formats as empty text, giving "|b".
  DevLog::LogError("Core", "Service of type {0} could not be found!", DevLog::NoArgs);
  DevLog::Log(LogType::Assert, "Core", "{0}|{1}", nullptr, "b");  // nullptr is a null argument here
  DevLog::Log("Level", "Level {0} started!", 2);
  ASSERT_EQ(severe.size(), 3u);
  // 1.25 with one decimal becomes 1.3, the half being rounded away from zero.
  EXPECT_EQ(severe[0].message, "Slot 3 failed after 1.3 s");
  EXPECT_EQ(severe[1].message,
            "Service of type {0} could not be found! (ARGUMENT NULL EXCEPTION: Value cannot be "
            "null.\nParameter name: "
            "args)");
  EXPECT_EQ(severe[2].type, LogType::Assert);
  EXPECT_EQ(severe[2].message, "|b");
  EXPECT_TRUE(capture.Contains("Level 2 started!"));
}

TEST_F(DevLogTest, ExceptionsGoToTheExceptionChannelAndBypassTheFilter) {
  DevLog::LogException("Core", std::runtime_error("service failed"));
  ASSERT_EQ(capture.written().size(), 1u);
  // The written line starts with "Exception: " and carries no tag; the category reaches just the
  // handler, whose message lacks that prefix.
  EXPECT_EQ(capture.written()[0], "Exception: std::runtime_error: service failed");
  ASSERT_EQ(severe.size(), 1u);
  EXPECT_EQ(severe[0].type, LogType::Exception);
  EXPECT_EQ(severe[0].tag, "[PITFRAY][Core]");
  EXPECT_EQ(severe[0].message, "std::runtime_error: service failed");
}

TEST_F(DevLogTest, WorksWithoutASevereHandler) {
  // With no handler set, the call has to be skipped, and both messages must still be written.
  DevLog::OnSevereLog = nullptr;
  DevLog::LogError("Core", "unheard");
  DevLog::LogException("Core", std::logic_error("x"));
  EXPECT_EQ(capture.written().size(), 2u);
}

}  // namespace
