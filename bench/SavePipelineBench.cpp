// The save pipeline against the libraries it is made of. BM_RawSavePipeline is the physical
// limit of BM_SaveGame/<KiB>: the same dictionary written as XML by pugixml, compressed (zlib
// deflate, level 9), enciphered (AES-256-CBC) and base64-encoded, then written with one `write`
// and one `fsync` to a file in a folder like the save's own. BM_SecureStorageSave makes and
// stores a save through SecureStorage on the SQLite preference store.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/Pairs.h"
#include "bench/SaveGameFixture.h"
#include "framework/persistence/SaveDataWrapper.h"
#include "framework/persistence/SecureStorage.h"
#include "framework/persistence/SerializationUtility.h"
#include "platform/codec/Base64.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using Dictionary = Korvelsoft::SecureStorage::Dictionary;

// Everything that can be reused (file, buffers, cipher context) is set up before the loop, so an
// iteration times only the XML, the three encodings and the synced write.
void BM_RawSavePipeline(benchmark::State& state) {
  std::unique_ptr<SaveGameFixture> fixture;
  try {
    fixture = std::make_unique<SaveGameFixture>(static_cast<size_t>(state.range(0)));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const Dictionary d = fixture->dictionary();
  const std::string path = fixture->folder() + "/save.txt";
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    state.SkipWithError("cannot open the save file");
    return;
  }
  std::string xml;
  // This first pass only supplies the size for the buffers; the dictionary does not change, so
  // each timed pass produces XML of the same length.
  SaveGameFixture::WriteRawXml(d, xml);
  std::vector<uint8_t> deflated(compressBound(static_cast<uLong>(xml.size())) + 64);
  // CBC padding adds 1 to 16 bytes, which the spare 32 cover.
  std::vector<uint8_t> cipher(deflated.size() + 32);
  // Base64 writes 4 characters per started group of 3 bytes and EVP_EncodeBlock adds a NUL. For
  // 112 bytes that is 38 groups, 153 bytes in all, and this formula gives 157.
  std::string text(4 * (cipher.size() / 3 + 2) + 1, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  const Engine::Bytes& key = SaveGameFixture::Key();
  const Engine::Bytes& iv = SaveGameFixture::Iv();
  for (auto _ : state) {
    SaveGameFixture::WriteRawXml(d, xml);

    z_stream z{};
    // Negative window bits select raw deflate, without the zlib header and checksum.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(xml.data());
    z.avail_in = static_cast<uInt>(xml.size());
    z.next_out = deflated.data();
    z.avail_out = static_cast<uInt>(deflated.size());
    // One call is enough to finish, because the output buffer was sized from compressBound for the
    // whole input.
    deflate(&z, Z_FINISH);
    int zipped = static_cast<int>(z.total_out);
    deflateEnd(&z);

    int n = 0, last = 0;
    // The context is initialised again in each pass, since EVP_EncryptFinal_ex ends the previous
    // encryption.
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    EVP_EncryptUpdate(ctx, cipher.data(), &n, deflated.data(), zipped);
    // EVP_EncryptUpdate has written only whole blocks, so the padded last block goes right behind
    // them: 100 deflated bytes give n = 96 and last = 16, 112 together.
    EVP_EncryptFinal_ex(ctx, cipher.data() + n, &last);
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), cipher.data(), n + last);

    // Writing at offset 0 replaces the previous pass instead of growing the file. A short write
    // counts as a failure too.
    if (pwrite(fd, text.data(), static_cast<size_t>(length), 0) != length || fsync(fd) != 0) {
      state.SkipWithError("the save file could not be written");
      break;
    }
  }
  EVP_CIPHER_CTX_free(ctx);
  close(fd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0) * 1024));
  Pairs::Check(state, "xml_bytes", static_cast<double>(xml.size()),
               static_cast<double>(SaveGameFixture::PipelineXmlSize(d)),
               Pairs::Name("BM_SaveGame", state.range(0)), 0);
}
BENCHMARK(BM_RawSavePipeline)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------

// Sections as the game stores them (base64 text of wrapped JSON), until the save's XML is about
// `kib` KiB.
void FillSave(Dictionary& d, size_t kib) {
  // The bytes one item adds besides its key and value, 97 with tabs and line ends; FillSave uses
  // it to estimate the XML size without serializing.
  static const size_t kItemMarkup =
      std::string(
          "\t<item>\n\t\t<key>\n\t\t\t<string></string>\n\t\t</key>\n\t\t<value>\n\t\t\t<string></"
          "string>\n\t\t</value>\n\t</item>\n")
          .size();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> digit(0, 9);
  d.Set("CoreVersion", "1");
  size_t size = 100;
  // Stops at the first estimate that reaches the limit, so it overshoots by less than one item.
  // The index in each key keeps the entries distinct.
  for (size_t i = 0; size < kib * 1024; ++i) {
    std::string json = "{\"entry\":" + std::to_string(i) + ",\"values\":[";
    while (json.size() < 180) json += std::to_string(digit(random) * 1000 + digit(random)) + ",";
    // Numbers run from 0 to 9009 (digits 7 and 3 give 7003), at most 5 characters with the comma,
    // so each JSON text ends up 183 to 187 long.
    json += "0]}";
    std::string key = "Section" + std::to_string(i);
    std::string value = Korvelsoft::SerializationUtility::SerializeToBase64(
        Korvelsoft::SaveDataWrapper{json, 1}, false, nullptr);
    size += kItemMarkup + key.size() + value.size();
    d.Set(key, value);
  }
}

void BM_SecureStorageSave(benchmark::State& state) {
  char pattern[] = "/tmp/pitfray-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  {
    // The inner block ends the storage, then the scope, then this reference to the store before
    // the folder is removed.
    auto store = std::make_shared<Engine::SqlitePreferenceStore>(folder);
    Engine::PlayerPrefs::Scope scope(store);
    Korvelsoft::SecureStorageSettings settings;
    std::string unmasked =
        Engine::Base64::Encode(SaveGameFixture::Key()) + "|" + Engine::Base64::Encode(SaveGameFixture::Iv());
    Engine::Bytes masked(unmasked.begin(), unmasked.end());
    for (size_t j = 0; j < masked.size(); ++j)
      masked[j] ^= static_cast<uint8_t>(settings.key2[j % settings.key2.size()]);
    settings.key1 = Engine::Base64::Encode(masked);
    settings.saveOnQuit = false;
    Korvelsoft::SecureStorage storage(settings);
    storage.Initialize();
    // Must follow Initialize, as it writes straight into the storage's dictionary.
    FillSave(*storage.data, static_cast<size_t>(state.range(0)));
    // FillSave only estimates, so the real size is measured here, once and outside the timing.
    const size_t xmlSize =
        Korvelsoft::SerializationUtility::SerializeToByteArray(*storage.data, false, nullptr).size();
    int tick = 0;
    for (auto _ : state) {
      // The values run 1, 0, 1, 0, so each pass after the first differs from the one before.
      storage.SetInt("CoreVersion", ++tick % 2);  // a change, as every save has
      if (!storage.Save(true)) state.SkipWithError("save failed");
    }
    // The rate counts XML bytes, whereas BM_RawSavePipeline counts the nominal KiB of section
    // text, so the two rates are not directly comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xmlSize));
    state.counters["xml_bytes"] = static_cast<double>(xmlSize);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SecureStorageSave)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
