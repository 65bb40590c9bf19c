/*
 * Builds a save that can be repeated at will and offers two independent routes to its XML. The
 * constructor puts a preference store in scope, masks key and IV into the settings, registers
 * three fixed sections and saves once, so the dictionary is filled before a caller reads it.
 * PipelineXmlSize measures the serializer's output while WriteRawXml rebuilds the text with
 * pugixml. The benchmarks compare both sizes with zero tolerance, so a formatting change in one
 * must be matched in the other.
 */
#include "bench/SaveGameFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <pugixml.hpp>
#include <random>
#include <stdexcept>

#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Base64.h"
#include "platform/codec/XmlSerializer.h"
#include "platform/prefs/SqlitePreferenceStore.h"

// Reports itself dirty whatever it is told and ignores loads, so its text is the same at every
// save.
class SaveGameFixture::Section : public Korvelsoft::ISaveDataHandler {
 public:
  Section(std::string key, std::string text) : _key(std::move(key)), _text(std::move(text)) {}
  std::string SaveDataKey() const override { return _key; }
  int32_t SaveDataVersion() const override { return 1; }
  bool IsDirtySaveData() const override { return true; }
  void SetIsDirtySaveData(bool) override {}
  void CreateNewSaveData() override {}
  std::optional<std::string> GetSaveData() override { return _text; }
  void LoadSaveDataWrapper(const Korvelsoft::SaveDataWrapper&) override {}
  void ReloadSaveDataWrapper(const Korvelsoft::SaveDataWrapper*) override {}

 private:
  std::string _key;
  std::string _text;
};

namespace {

// JSON of about `bytes` bytes with numbers that compress like real save data.
std::string SectionText(size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(0, 99999);
  std::string json = "{\"values\":[";
  while (json.size() + 8 < bytes) json += std::to_string(value(random)) + ",";
  // For 341 bytes the last number is added at length 332 or less and takes at most 6 characters
  // with its comma; this tail adds 3, so the result is 336 to 341 long.
  json += "0]}";
  return json;
}

class StringSink : public pugi::xml_writer {
 public:
  explicit StringSink(std::string& out) : _out(out) {}
  void write(const void* data, size_t size) override { _out.append(static_cast<const char*>(data), size); }

 private:
  std::string& _out;
};

void AppendText(pugi::xml_node parent, const char* element, const std::string& text) {
  pugi::xml_node node = parent.append_child(element);
  // An empty string gets no text child, so pugixml writes a single self-closed tag.
  if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace

const Engine::Bytes& SaveGameFixture::Key() {
  static const Engine::Bytes key(32, 0x42);
  return key;
}

const Engine::Bytes& SaveGameFixture::Iv() {
  static const Engine::Bytes iv(16, 0x24);
  return iv;
}

SaveGameFixture::SaveGameFixture(size_t kib) {
  char pattern[] = "/tmp/pitfray-bench-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no folder for the save");
  _folder = pattern;
  _scope =
      std::make_unique<Engine::PlayerPrefs::Scope>(std::make_shared<Engine::SqlitePreferenceStore>(_folder));
  Korvelsoft::SecureStorageSettings settings;
  // 44 base64 characters for the key, the separator and 24 for the IV make 69 bytes. XOR with the
  // repeating key2 is its own inverse, so a second pass restores them.
  std::string unmasked = Engine::Base64::Encode(Key()) + "|" + Engine::Base64::Encode(Iv());
  Engine::Bytes masked(unmasked.begin(), unmasked.end());
  for (size_t j = 0; j < masked.size(); ++j)
    masked[j] ^= static_cast<uint8_t>(settings.key2[j % settings.key2.size()]);
  settings.key1 = Engine::Base64::Encode(masked);
  settings.saveOnQuit = false;

  const size_t total = kib * 1024;
  _sections.push_back(std::make_unique<Section>("SaveData", SectionText(total / 3, 1)));
  _sections.push_back(std::make_unique<Section>("UserConsent", SectionText(total / 3, 2)));
  // The last section takes what the division drops: 1024 bytes split into 341, 341 and 342.
  _sections.push_back(
      std::make_unique<Section>("AnalyticsProperties", SectionText(total - 2 * (total / 3), 3)));
  _manager = std::make_unique<Korvelsoft::SaveGameManager>(settings);
  for (auto& s : _sections) _manager->RegisterSaveGameHandler(*s);
  _manager->CreateOrLoadSaveData(true);
  if (!_manager->SaveGame()) throw std::runtime_error("the first save failed");
}

SaveGameFixture::~SaveGameFixture() {
  // The manager goes first, while the scope and the sections registered with it still exist; the
  // folder goes last. The error code overload keeps a failed removal from throwing out of the
  // destructor.
  _manager.reset();
  _scope.reset();
  std::error_code ignored;
  std::filesystem::remove_all(_folder, ignored);
}

size_t SaveGameFixture::PipelineXmlSize(const Dictionary& d) {
  return Korvelsoft::SerializationUtility::SerializeToByteArray(d, false, nullptr).size();
}

void SaveGameFixture::WriteRawXml(const Dictionary& d, std::string& out) {
  static const std::string root = Engine::XmlSerializer<Dictionary>::RootName();
  pugi::xml_document document;
  pugi::xml_node top = document.append_child(root.c_str());
  for (const auto& [key, value] : d) {
    pugi::xml_node item = top.append_child("item");
    AppendText(item.append_child("key"), "string", key);
    AppendText(item.append_child("value"), "string", value);
  }
  out.clear();
  StringSink sink(out);
  document.save(sink, "\t",
                pugi::format_indent | pugi::format_write_bom | pugi::format_no_declaration |
                    pugi::format_indent_attributes,
                pugi::encoding_utf8);
  while (!out.empty() && out.back() == '\n') out.pop_back();
}
