#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundDefinition.h"

namespace Engine {

// Every sound and music clip by name, rendered once at load and never changed afterwards, so
// the game thread and the audio thread read it without locks.
class SoundBank {
 public:
  // Reads the designer data (see SoundBankReader) and renders every clip. Throws
  // SoundDataError naming the file, the path inside it and the reason.
  static std::shared_ptr<const SoundBank> Load(const std::string& fullPath, const std::string& display);
  static std::shared_ptr<const SoundBank> Render(const SoundBankDefinition& definition);

  // Adds a clip made elsewhere (tests); a clip of the same name is replaced.
  int Add(AudioClip clip);

  // -1 when no clip has this name. Does not allocate.
  int Find(std::string_view name) const;
  const AudioClip& clip(int id) const { return _clips[static_cast<size_t>(id)]; }
  size_t size() const { return _clips.size(); }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<AudioClip> _clips;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> _ids;
};

}  // namespace Engine
