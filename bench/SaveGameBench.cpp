// A whole SaveGame: three dirty sections (as the game has: its own, consent, analytics) whose
// texts total <KiB> KiB, each asked for its text, wrapped and stored as base64 XML, then the
// storage serialized, compressed, enciphered, written to its next slot and committed twice on
// the SQLite preference store. Compare with BM_RawSavePipeline/<KiB> (bench/SavePipelineBench.cpp),
// which runs zlib, AES and base64 alone over a save's XML of that size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framework/persistence/SaveGameManager.h"
#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Base64.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

class BenchSection : public Korvelsoft::ISaveDataHandler {
 public:
  BenchSection(std::string key, std::string text) : _key(std::move(key)), _text(std::move(text)) {}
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

// JSON of about `bytes` bytes with numbers that compress like real save data.
std::string SectionText(size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(0, 99999);
  std::string json = "{\"values\":[";
  while (json.size() + 8 < bytes) json += std::to_string(value(random)) + ",";
  json += "0]}";
  return json;
}

void BM_SaveGame(benchmark::State& state) {
  const size_t total = static_cast<size_t>(state.range(0)) * 1024;
  char pattern[] = "/tmp/pitfray-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  {
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(folder);
    Engine::PlayerPrefs::Scope scope(store);
    Korvelsoft::SecureStorageSettings settings;
    std::string unmasked = Engine::Base64::Encode(Engine::Bytes(32, 0x42)) + "|" +
                           Engine::Base64::Encode(Engine::Bytes(16, 0x24));
    Engine::Bytes masked(unmasked.begin(), unmasked.end());
    for (size_t j = 0; j < masked.size(); ++j)
      masked[j] ^= static_cast<uint8_t>(settings.key2[j % settings.key2.size()]);
    settings.key1 = Engine::Base64::Encode(masked);
    settings.saveOnQuit = false;

    Korvelsoft::SaveGameManager manager(settings);
    std::vector<BenchSection> sections = {{"SaveData", SectionText(total / 3, 1)},
                                          {"UserConsent", SectionText(total / 3, 2)},
                                          {"AnalyticsProperties", SectionText(total - 2 * (total / 3), 3)}};
    for (auto& s : sections) manager.RegisterSaveGameHandler(s);
    manager.CreateOrLoadSaveData(true);
    for (auto _ : state)
      if (!manager.SaveGame()) state.SkipWithError("save failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
    // The stored dictionary's XML: the sections' base64 makes it about a third larger than their text.
    state.counters["xml_bytes"] = static_cast<double>(
        Korvelsoft::SerializationUtility::SerializeToByteArray(*manager.secure.data, false, nullptr).size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveGame)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
