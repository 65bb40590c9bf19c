// The content loader: the first byte picks one of the shipped designer files and the rest stands
// in for it, beside the other files as shipped, in a folder of the fuzzer's own. A load either
// succeeds or fails with a ContentError: anything else (another exception, a crash, a sanitizer
// report, a slow input) is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/content/Content.h"
#include "platform/audio/SoundBankReader.h"
#include "platform/content/ContentError.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path dir;
  std::vector<std::string> files;  // relative to content/, in a fixed order
  std::vector<std::string> originals;

  Folder() {
    const fs::path source = fs::path(PITFRAY_SOURCE_DIR) / "content";
    dir = fs::temp_directory_path() / ("pitfray-fuzz-content-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(source, dir, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(source))
      if (entry.path().extension() == ".json") files.push_back(fs::relative(entry.path(), source).string());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) originals.push_back(Read(dir / file));
  }
  ~Folder() { fs::remove_all(dir); }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(size_t index, std::string_view text) {
    std::ofstream(dir / files[index], std::ios::binary | std::ios::trunc).write(text.data(), text.size());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  PitfrayFuzz::ShippedStorage::Get();
  static Folder folder;
  const size_t index = data[0] % folder.files.size();
  folder.Write(index, PitfrayFuzz::Text(data + 1, size - 1));
  try {
    if (folder.files[index] == "sounds.json")
      Engine::SoundBankReader::Read((folder.dir / "sounds.json").string(), "content/sounds.json");
    else
      Pitfray::LoadContent(folder.dir.string());
  } catch (const Engine::ContentError&) {
    // Refused, naming file, path and reason: what designer data that cannot work must get.
  }
  folder.Write(index, folder.originals[index]);
  return 0;
}
