#pragma once
// Field readers shared by the content loaders; each names the failing path.
#include <string>
#include <vector>

#include "app/content/UiLayoutContent.h"
#include "platform/content/ContentNode.h"
#include "platform/engine/Math.h"

namespace Pitfray {

float Positive(const Engine::ContentNode& node, const std::string& field);     // > 0
float NonNegative(const Engine::ContentNode& node, const std::string& field);  // >= 0
// An array of exactly `count` numbers.
std::vector<float> Numbers(const Engine::ContentNode& node, const std::string& field, size_t count);
Engine::Vector2 Vector2Of(const Engine::ContentNode& node, const std::string& field);
// A world position, offset or rotation: each coordinate within the world's bound.
Engine::Vector3 Vector3Of(const Engine::ContentNode& node, const std::string& field);
// [r, g, b] or [r, g, b, a], each in [0, 1].
Engine::Color ColorOf(const Engine::ContentNode& node, const std::string& field);

// A UI element's box: "position" and "size" (canvas units, not negative), and "anchor" in the
// parent, the middle unless given.
UiBox UiBoxOf(const Engine::ContentNode& node);
// A box with its "fontSize", and "text" and "color" where given (empty, white).
UiText UiTextOf(const Engine::ContentNode& node);
// A box with its "color", and "text" and "fontSize" where given (empty, `fontSize`).
UiButton UiButtonOf(const Engine::ContentNode& node, float fontSize);

}  // namespace Pitfray
