/*
 * Maps the font names of labels to loaded faces and bakes common glyphs in small steps. Family
 * chooses the files for a name and Face loads each file once, so families that name the same file
 * share one Font and its glyphs. Both maps keep their entries, so the pointers and references
 * handed out last as long as the library; the atlas must outlive it.
 */
#include "platform/render/FontLibrary.h"

#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameCounters.h"

namespace Engine {

FontLibrary::FontLibrary(TextureAtlas& atlas, std::string directory)
    : _atlas(atlas), _directory(std::move(directory)) {}

Font* FontLibrary::Face(const std::string& file) {
  auto it = _faces.find(file);
  if (it != _faces.end()) return it->second.get();
  std::string error;
  auto font = Font::Load(file.starts_with('/') ? file : _directory + "/" + file, _atlas, error);
  if (!font) Debug::Log(LogType::Error, "Renderer", "Texts cannot be drawn: " + error);
  // A failed load is stored as null too, so the file is not tried, nor the error logged, again.
  return _faces.emplace(file, std::move(font)).first->second.get();
}

const FontFamily& FontLibrary::Family(const std::string& name) {
  auto it = _families.find(name);
  if (it != _families.end()) return it->second;
  FontFamily family;
  if (name == "Bold") {
    // With both faces the same, <b> changes nothing in such a text.
    family.regular = family.bold = Face("DejaVuSans-Bold.ttf");
  } else if (name == "Display") {
    family.regular = family.bold = Face(kDisplayFace);
  } else {
    if (!name.empty() && name != "Default" && _warned.insert(name).second)
      Debug::Log(LogType::Warning, "Renderer", "No font named '" + name + "'; texts use the default font");
    family.regular = Face("DejaVuSans.ttf");
    family.bold = Face("DejaVuSans-Bold.ttf");
  }
  return _families.emplace(name, family).first->second;
}

bool FontLibrary::BakeAhead(int64_t budgetNs) {
  // The text face first, its letters by how often English uses them: the boot's dialog comes
  // within a second. The bold and display faces follow long before the first level.
  static constexpr std::string_view kOrder =
      "etaoinshrdlcumwfgypbvkjxqzETAOINSHRDLCUMWFGYPBVKJXQZ0123456789 .,!?'\"-:;()/%+&#$*<=>@[\\]^_`{|}~";
  // Printable ASCII runs from 32 to 126, which is 95 characters. Only the count is checked, not
  // that each occurs once.
  static_assert(kOrder.size() == 95);
  static constexpr int kFaces = 3;
  if (_aheadFace == kFaces) return true;
  const int64_t start = FrameCounters::NowNs();
  // The position lives in _aheadFace and _aheadChar, so the next call goes on where this one
  // stopped: 3 faces of 95 characters take 285 steps when all load. "Bold" needs no turn, as it
  // shares its Font with the bold face of "Default".
  do {
    Font* face = _aheadFace == 0   ? Family("Default").regular
                 : _aheadFace == 1 ? Family("Default").bold
                                   : Family("Display").regular;
    if (face) face->GetGlyph(static_cast<unsigned char>(kOrder[_aheadChar]));
    // A face that did not load is skipped in one step.
    if (!face || ++_aheadChar == kOrder.size()) {
      _aheadChar = 0;
      if (++_aheadFace == kFaces) return true;
    }
  } while (FrameCounters::NowNs() - start < budgetNs);
  return false;
}

}  // namespace Engine
