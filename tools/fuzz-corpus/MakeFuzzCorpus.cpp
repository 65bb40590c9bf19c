// make-fuzz-corpus SAVE_DIR... OUT_DIR: the seed corpus of the fuzz targets in fuzz/, cut from real
// saves (each SAVE_DIR a folder the game saved into) at every layer of the slot text decoder.
// The first byte of each slot_text and section_json seed picks the layer or reader, as the
// targets read it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "framework/core/CoreSettings.h"
#include "framework/persistence/AESEncryption.h"
#include "framework/persistence/JSONStorage.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SecureStorage.h"
#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Gzip.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// A seed file: the layer byte (none for the XML reader), then the bytes.
void Write(const fs::path& file, int layer, std::string_view bytes) {
  // An ofstream makes no folders, so the parent must exist first. A seed of the same name is
  // overwritten.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Layer 0 is a real layer and gets its byte; only a negative layer, such as the -1 of the
  // xml_reader seeds, leaves the file without one.
  if (layer >= 0) out.put(static_cast<char>(layer));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Text(const Engine::Bytes& b) { return {b.begin(), b.end()}; }

}  // namespace

int main(int argc, char** argv) {
  // The last argument is OUT_DIR and those before it are saves, so the least is the program name
  // plus two.
  if (argc < 3) {
    std::cerr << "usage: make-fuzz-corpus SAVE_DIR... OUT_DIR\n";
    return 2;
  }
  const fs::path out = argv[argc - 1];
  const auto settings =
      Korvelsoft::LoadCoreSettings(std::string(PITFRAY_SOURCE_CONTENT) + "/settings/core.json").secure;
  Korvelsoft::AESEncryption keystore;
  // Every layer below the cipher text needs the key, so the run ends before any store is opened.
  if (!keystore.LoadData(settings.key1, settings.key2)) return 1;
  for (int i = 1; i < argc - 1; ++i) {
    Engine::SqlitePreferenceStore store(argv[i]);
    // Ids are built from the last part of the path alone: saves/run1 gives run1-slot0. The
    // SAVE_DIRs must therefore differ in that part to keep their seeds apart.
    const std::string name = fs::path(argv[i]).filename().string();
    // The bound is inclusive: with backupSlots 2, slots 0, 1 and 2 are read.
    for (int slot = 0; slot <= settings.backupSlots; ++slot) {
      const std::string text = store.GetString(Korvelsoft::SecureStorage::SlotKey(settings.preferenceKey, slot));
      if (text.empty()) continue;
      const std::string id = name + "-slot" + std::to_string(slot);
      // Each step takes the previous one's result: Base64 text, cipher, gzip, XML. The layer bytes
      // 0 to 3 below number the results in that order.
      const Engine::Bytes cipher = Engine::Base64::Decode(text);
      const Engine::Bytes gzip = Korvelsoft::AESEncryption::Decrypt(cipher, keystore.Cipher());
      const Engine::Bytes xml = Engine::Gzip::Decompress(gzip);
      Write(out / "slot_text" / (id + "-text"), 0, text);
      Write(out / "slot_text" / (id + "-cipher"), 1, Text(cipher));
      Write(out / "slot_text" / (id + "-gzip"), 2, Text(gzip));
      Write(out / "slot_text" / (id + "-xml"), 3, Text(xml));
      Write(out / "xml_reader" / (id + "-dictionary"), -1, Text(xml));

      auto dictionary = Korvelsoft::SecureStorage::DeserializeData(text, true, keystore.Cipher());
      // A slot that gives no dictionary still leaves the five seeds written above.
      if (!dictionary) continue;
      // Both collect the slot's records in one JSON object. For key K and record {"a":1}, oldForm
      // gets the record as a string, "K":"{\"a\":1}", and wrapperForm gets it nested, "K":{"a":1}.
      std::string oldForm = "{", wrapperForm = "{";
      for (const auto& [key, entry] : *dictionary) {
        auto wrapper = Korvelsoft::SerializationUtility::DeserializeFromBase64<Korvelsoft::SaveDataWrapper>(
            entry, std::nullopt, false, nullptr);
        // An entry that is no wrapper gets no seed of its own and appears in neither collected
        // form.
        if (!wrapper) continue;
        Write(out / "xml_reader" / (id + "-" + key), -1, Text(Engine::Base64::Decode(entry)));
        const std::string record = Korvelsoft::JSONStorage::SerializeWrapper(*wrapper);
        if (wrapper->data) Write(out / "section_json" / (id + "-" + key), 0, *wrapper->data);
        Write(out / "section_json" / (id + "-" + key + "-record"), 3, record);
        std::string quoted;
        for (char c : record) {
          // Backslashes are escaped as well as quotes, so an escape already in the record
          // survives: \" becomes \\\".
          if (c == '"' || c == '\\') quoted += '\\';
          quoted += c;
        }
        // While the text is only the opening brace its size is 1, so the comma starts with the
        // second entry.
        oldForm += (oldForm.size() > 1 ? ",\"" : "\"") + key + "\":\"" + quoted + "\"";
        wrapperForm += (wrapperForm.size() > 1 ? ",\"" : "\"") + key + "\":" + record;
      }
      Write(out / "section_json" / (id + "-old"), 1, oldForm + "}");
      Write(out / "section_json" / (id + "-wrappers"), 2, wrapperForm + "}");
    }
  }
  return 0;
}
