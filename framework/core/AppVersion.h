#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelsoft {

// A major.minor.patch version (and a build number that only the bundle code uses).
struct AppVersion {
  static constexpr const char* BundleFormat = "{0}{1}{2}{3}";

  int32_t Major = 0;
  int32_t Minor = 0;
  int32_t Patch = 0;
  int32_t Build = 0;

  // "Major.Minor.Patch"; the build number is not shown.
  std::string VersionString() const;
  std::string ToString() const { return VersionString(); }
  int32_t BundleCode() const;

  static AppVersion FromCurrentVersion();
  // Parts that are not decimal integers read as 0; missing parts stay 0; a fourth part and more
  // are ignored.
  static AppVersion FromVersionString(std::string_view version);

  bool IsOlderOrSameMajor(int32_t major) const { return major >= Major; }
  bool CanUpgradeTo(int32_t major, int32_t minor, int32_t patch) const;
  bool CanUpgradeTo(const AppVersion& other) const {
    return CanUpgradeTo(other.Major, other.Minor, other.Patch);
  }
};

}  // namespace Korvelsoft
