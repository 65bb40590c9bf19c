#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render/Font.h"

namespace Engine {

class TextureAtlas;

// The font set labels name (`Text::font`): "" and "Default" are DejaVu Sans with its bold face
// for <b>; "Bold" is the bold face throughout; "Display" is Lato Black (fonts-lato, under the
// SIL Open Font License), the heavy face of titles, banners and big numbers. Faces load when first used; a face that cannot
// load is reported once and its texts are not drawn.
class FontLibrary {
 public:
  static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kDisplayFace = "/usr/share/fonts/truetype/lato/Lato-Black.ttf";

  explicit FontLibrary(TextureAtlas& atlas, std::string directory = kDefaultDirectory);

  // The faces for a label's font name; regular is null when nothing could load.
  const FontFamily& Family(const std::string& name);

  // Bakes the printable ASCII glyphs of every face (the text face's letters first) ahead of use, one
  // at least and more while `budgetNs` lasts; true once all are baked. A bake takes a millisecond
  // or more: spread over frames, no frame pays for a whole text's worth.
  bool BakeAhead(int64_t budgetNs);

 private:
  // A file of the directory, or an absolute path.
  Font* Face(const std::string& file);

  TextureAtlas& _atlas;
  std::string _directory;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> _faces;  // by file; null when it failed
  std::map<std::string, FontFamily, std::less<>> _families;
  std::set<std::string, std::less<>> _warned;
  size_t _aheadFace = 0;
  size_t _aheadChar = 0;
};

}  // namespace Engine
