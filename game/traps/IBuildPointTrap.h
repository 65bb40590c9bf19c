#pragma once

namespace Pitfray {

class TrapBuildPointSystem;

// A trap that wants to know the build point it stands on: trap building tells it right after
// creating it there.
class IBuildPointTrap {
 public:
  virtual ~IBuildPointTrap() = default;
  virtual void OnBuiltOnPoint(const TrapBuildPointSystem& points, int index) = 0;
};

}  // namespace Pitfray
