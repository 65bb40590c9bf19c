#pragma once
// Field readers shared by the content loaders; each names the failing path.
#include <string>
#include <vector>

#include "app/content/ContentReader.h"
#include "app/content/UiLayoutContent.h"
#include "platform/engine/Math.h"

namespace Pitfray {

float Positive(const ContentNode& node, const std::string& field);     // > 0
float NonNegative(const ContentNode& node, const std::string& field);  // >= 0
// An array of exactly `count` numbers.
std::vector<float> Numbers(const ContentNode& node, const std::string& field, size_t count);
Engine::Vector2 Vector2Of(const ContentNode& node, const std::string& field);
Engine::Vector3 Vector3Of(const ContentNode& node, const std::string& field);
// [r, g, b] or [r, g, b, a], each in [0, 1].
Engine::Color ColorOf(const ContentNode& node, const std::string& field);

// A UI element's box: "position" and "size" (canvas units, not negative), and "anchor" in the
// parent, the middle unless given.
UiBox UiBoxOf(const ContentNode& node);
// A box with its "fontSize", and "text" and "color" where given (empty, white).
UiText UiTextOf(const ContentNode& node);
// A box with its "color", and "text" and "fontSize" where given (empty, `fontSize`).
UiButton UiButtonOf(const ContentNode& node, float fontSize);

}  // namespace Pitfray
