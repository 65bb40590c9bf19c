/*
 * Checks that loading the core settings JSON gives either a filled settings object or an error
 * naming the source, the field and the reason. Tests write JSON text to a temporary file through
 * the fixture, load it, and compare the values or the error text. Key variables in the environment
 * take precedence over the keys in the file, so the fixture unsets them before a test body runs
 * and puts them back afterwards. A helper builds key text that matches a given mask, which lets
 * tests vary the mask and the key length independently.
 */
#include "framework/core/CoreSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "framework/core/Core.h"
#include "framework/persistence/AESEncryption.h"
#include "platform/codec/Base64.h"

using namespace Korvelsoft;

namespace {

const std::string kRepositorySettings = std::string(PITFRAY_SOURCE_DIR) + "/content/settings/core.json";

// A usable key1 for the default mask, made as a project's key tool makes it.
std::string MakeKey1(const std::string& key2, size_t keyBytes = 32) {
  // The IV is fixed at 16 bytes and just the key length varies, so a test can ask for a length AES
  // does not accept, such as 20.
  Engine::Bytes key(keyBytes, 0x5a), iv(16, 0x33);
  std::string text = Engine::Base64::Encode(key) + "|" + Engine::Base64::Encode(iv);
  Engine::Bytes m(text.begin(), text.end());
  // XOR with the repeated mask, which the same XOR undoes. With the 10-character mask "a new
  // mask", byte 10 is combined with mask character 0 again. key2 must not be empty, because its
  // size is the divisor.
  for (size_t j = 0; j < m.size(); ++j) m[j] ^= static_cast<uint8_t>(key2[j % key2.size()]);
  return Engine::Base64::Encode(m);
}

// GoogleTest builds a new fixture per test, so the environment is saved and restored around each
// one and tests may set the key variables without cleaning up.
class CoreSettingsTest : public testing::Test {
 protected:
  CoreSettingsTest() {
    for (const char* name : {CoreSettings::KEY1_VARIABLE, CoreSettings::KEY2_VARIABLE}) {
      const char* value = std::getenv(name);
      // The value is copied into a string before unsetenv, since the pointer from getenv may not
      // outlive that call. nullopt marks a variable that was absent, as opposed to one set to
      // empty text.
      _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~CoreSettingsTest() override {
    for (auto& [name, value] : _saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    // Tests that wrote no file pass here too: removing a path that does not exist just returns
    // false.
    std::filesystem::remove(_file);
  }
  std::string Write(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller reads the file. Opening it also truncates what an earlier call left.
    std::ofstream(_file, std::ios::binary) << text;
    return _file;
  }
  // The label "core.json" stands in for the temporary path, which keeps the expected messages
  // independent of the machine and process. Exceptions of other types pass through and fail the
  // test.
  std::string ErrorOf(const std::string& text) {
    try {
      LoadCoreSettings(Write(text), "core.json");
    } catch (const CoreSettingsError& e) {
      return e.what();
    }
    return "<no error>";
  }

  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  std::string _file = (std::filesystem::temp_directory_path() /
                       ("pitfray-core-settings-" + std::to_string(::getpid()) + ".json"))
                          .string();
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(CoreSettingsTest, TheRepositorySettingsAreUsable) {
  CoreSettings s = LoadCoreSettings(kRepositorySettings);
  EXPECT_EQ(s.autoSaveInterval, 120.0f);
  EXPECT_TRUE(s.secure.compressed);
  EXPECT_TRUE(s.secure.encrypted);
  EXPECT_TRUE(s.secure.saveOnQuit);
  EXPECT_EQ(s.secure.backupSlots, 1);
  EXPECT_EQ(s.secure.preferenceKey, "_secured_");
  // The built-in mask of the storage is the project's key2.
  EXPECT_EQ(s.secure.key2, SecureStorageSettings::DEFAULT_KEY2);
  // An empty result means that the key pair is usable; otherwise the text is the reason.
  EXPECT_EQ(AESEncryption::ValidateKeyTexts(s.secure.key1, s.secure.key2), "");
  EXPECT_EQ(s.serviceCreators,
            (std::vector<std::string>{"UserConsentServiceCreator", "AnalyticsServiceCreator"}));

  Core core;
  s.ApplyTo(core);
  EXPECT_EQ(core.save.secure.key1, s.secure.key1);
  EXPECT_EQ(core.save.autoSaveInterval, 120.0f);
}

TEST_F(CoreSettingsTest, MissingMembersKeepTheDefaults) {
  // Encryption is switched off here because it is on by default and would then require key1.
  CoreSettings s = LoadCoreSettings(Write(R"({"autoSaveInterval": 30, "secure": {"encrypted": false}})"));
  EXPECT_EQ(s.autoSaveInterval, 30.0f);
  EXPECT_FALSE(s.secure.encrypted);
  EXPECT_EQ(s.secure.key2, SecureStorageSettings::DEFAULT_KEY2);
  EXPECT_EQ(s.secure.backupSlots, 1);
  // A missing list and an empty one are different results: the first leaves the optional without a
  // value, the second holds a vector of no elements.
  EXPECT_FALSE(s.serviceCreators);
  EXPECT_EQ(
      LoadCoreSettings(Write(R"({"secure": {"encrypted": false}, "serviceCreators": []})")).serviceCreators,
      std::vector<std::string>{});
}

TEST_F(CoreSettingsTest, FaultsNameTheFileTheFieldAndTheReason) {
  const std::string key1 = MakeKey1(SecureStorageSettings::DEFAULT_KEY2);
  struct Case {
    std::string text;
    std::string error;
  };
  // Cases about other secure fields turn encryption off, so a missing key1 cannot be the fault
  // reported. Byte positions count from 1: "{" fails at byte 2, just past its end. 1e39 parses and
  // then fails the range check, while 1e999 does not fit a double and is refused by the parser at
  // byte 26, the last digit.
  const Case cases[] = {
      {"{", "core.json: not valid JSON (error at byte 2)"},
      {"[]", "core.json: expected an object, found array"},
      {R"({"autoSave": 1})", "core.json: autoSave: unknown field"},
      {R"({"secure": []})", "core.json: secure: expected an object, found array"},
      {R"({"autoSaveInterval": 1e39})", "core.json: autoSaveInterval: must be between -1000000 and 1000000, is 1e+39"},
      {R"({"autoSaveInterval": 1e999})", "core.json: not valid JSON (error at byte 26)"},
      {R"({"secure": {"encrypted": false, "maxSaveBytes": 100}})",
       "core.json: secure.maxSaveBytes: must be between 1024 and 1073741824, is 100"},
      {R"({"autoSaveInterval": "120"})", "core.json: autoSaveInterval: expected a number, found string"},
      {R"({"secure": {"encrypted": false, "backupSlots": -1}})",
       "core.json: secure.backupSlots: must be between 0 and 100, is -1"},
      {R"({"secure": {"encrypted": false, "backupSlots": 1.5}})",
       "core.json: secure.backupSlots: expected an integer, found number"},
      {R"({"secure": {"encrypted": "yes"}})",
       "core.json: secure.encrypted: expected a boolean, found string"},
      {R"({"secure": {"encrypted": false, "preferenceKey": " "}})",
       "core.json: secure.preferenceKey: must not be empty"},
      {R"({"secure": {"encrypted": false, "cipher": "aes"}})", "core.json: secure.cipher: unknown field"},
      {R"({"serviceCreators": "UserConsentServiceCreator"})",
       "core.json: serviceCreators: expected an array"},
      {R"({"serviceCreators": ["UserConsentServiceCreator", 2]})",
       "core.json: serviceCreators[1]: expected a string, found number"},
      {R"({"secure": {}})", "core.json: secure.key1: required when secure.encrypted is true"},
      {R"({"secure": {"key1": ")" + key1 + R"(", "key2": ""}})",
       "core.json: secure.key2: required when secure.encrypted is true"},
      {R"({"secure": {"key1": "not base64!"}})",
       "core.json: secure.key1: the save keys cannot be used: key1 is not base64 text"},
      {R"({"secure": {"key1": ")" + key1 + R"(", "key2": "other mask"}})",
       "core.json: secure.key1: the save keys cannot be used: key1 unmasked with key2 is not a key and an IV "
       "separated by \"|\""},
      {R"({"secure": {"key1": ")" + MakeKey1(SecureStorageSettings::DEFAULT_KEY2, 20) + R"("}})",
       "core.json: secure.key1: the save keys cannot be used: the AES key inside key1 is 20 bytes long; it "
       "must be "
       "16, 24 or 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf(c.text), c.error);
  }
  // The counterpart to the wrong-mask case: the same key1 loads once key2 is left to its default.
  EXPECT_EQ(ErrorOf(R"({"secure": {"key1": ")" + key1 + R"("}})"), "<no error>");

  try {
    // ErrorOf cannot be used for this case because it creates the file first. The message shows
    // the second argument instead of the path that was opened.
    LoadCoreSettings("/nonexistent/core.json", "content/settings/core.json");
    FAIL();
  } catch (const CoreSettingsError& e) {
    EXPECT_STREQ(e.what(), "content/settings/core.json: cannot be read");
  }
}

TEST_F(CoreSettingsTest, EnvironmentKeysReplaceTheFileKeysAndAreNeverQuoted) {
  // The mask differs from the default, so key1 would not unmask if the loader combined it with the
  // key2 of the file.
  const std::string mask = "a new mask";
  const std::string key1 = MakeKey1(mask, 16);
  setenv(CoreSettings::KEY1_VARIABLE, key1.c_str(), 1);
  setenv(CoreSettings::KEY2_VARIABLE, mask.c_str(), 1);
  CoreSettings s = LoadCoreSettings(kRepositorySettings);
  EXPECT_EQ(s.secure.key1, key1);
  EXPECT_EQ(s.secure.key2, mask);

  // An empty variable counts as unset.
  setenv(CoreSettings::KEY1_VARIABLE, "", 1);
  unsetenv(CoreSettings::KEY2_VARIABLE);
  EXPECT_EQ(LoadCoreSettings(kRepositorySettings).secure.key2, SecureStorageSettings::DEFAULT_KEY2);

  const std::string secret = "c2DdviR4FSynjSU0QRf4";  // base64, but no key and IV inside
  setenv(CoreSettings::KEY1_VARIABLE, secret.c_str(), 1);
  try {
    LoadCoreSettings(kRepositorySettings, "core.json");
    FAIL();
  } catch (const CoreSettingsError& e) {
    // The error names the variable as the source, not the file, because that is where the bad key
    // came from. Neither the key text nor the mask may appear in the message, as it can end up in
    // logs.
    EXPECT_EQ(e.path, "PITFRAY_SAVE_KEY1 (environment)");
    EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos);
    EXPECT_EQ(std::string(e.what()).find(SecureStorageSettings::DEFAULT_KEY2), std::string::npos);
  }
}

}  // namespace
