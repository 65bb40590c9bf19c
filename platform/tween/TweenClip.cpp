#include "platform/tween/TweenClip.h"

#include <string_view>

namespace Engine {
namespace {

[[noreturn]] void Fail(const nlohmann::json& j, const std::string& what) {
  throw nlohmann::json::other_error::create(501, what, &j);
}

LoopType ParseLoopType(const nlohmann::json& j, std::string_view text) {
  if (text == "Restart") return LoopType::Restart;
  if (text == "Yoyo") return LoopType::Yoyo;
  if (text == "Incremental") return LoopType::Incremental;
  Fail(j, "loopType: unknown loop type '" + std::string(text) + "' (Restart, Yoyo or Incremental)");
}

}  // namespace

void from_json(const nlohmann::json& j, TweenValue& value) {
  if (j.is_number()) {
    value = TweenValue(j.get<float>());
    return;
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 4)
    Fail(j, "a tween value is a number or an array of 2 to 4 numbers");
  value = TweenValue();
  value.size = static_cast<int>(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) Fail(j, "a tween value is a number or an array of 2 to 4 numbers");
    value.v[i] = j[i].get<float>();
  }
}

void from_json(const nlohmann::json& j, TweenClip& clip) {
  if (!j.is_object()) Fail(j, "a tween clip is an object");
  clip = TweenClip{};
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    Fail(j, "name: a tween clip needs a non-empty name");
  clip.name = j["name"].get<std::string>();
  const std::string where = "tween clip '" + clip.name + "': ";
  if (!j.contains("property") || !j["property"].is_string() || j["property"].get<std::string>().empty())
    Fail(j, where + "property: missing");
  clip.property = j["property"].get<std::string>();
  if (!j.contains("to")) Fail(j, where + "to: missing");
  clip.to = j["to"].get<TweenValue>();
  if (j.contains("from")) clip.from = j["from"].get<TweenValue>();
  if (j.contains("duration")) clip.duration = j["duration"].get<float>();
  if (clip.duration < 0) Fail(j, where + "duration: must not be negative");
  if (j.contains("delay")) clip.delay = j["delay"].get<float>();
  if (clip.delay < 0) Fail(j, where + "delay: must not be negative");
  if (j.contains("ease")) {
    auto text = j["ease"].get<std::string>();
    auto ease = Easing::Parse(text);
    if (!ease) Fail(j, where + "ease: unknown easing '" + text + "'");
    clip.ease = *ease;
  }
  if (j.contains("loops")) clip.loops = j["loops"].get<int>();
  if (clip.loops == 0 || clip.loops < -1) Fail(j, where + "loops: a positive count, or -1 for ever");
  if (j.contains("loopType")) clip.loopType = ParseLoopType(j, j["loopType"].get<std::string>());
  if (j.contains("autoPlay")) clip.autoPlay = j["autoPlay"].get<bool>();
}

}  // namespace Engine
