#pragma once
#include <memory>
#include <string>

namespace Korvelsoft {

// Build metadata written by the build (framework/core/BuildInfo.cmake): the day of the build
// and the commit and branch of the source tree, "unknown" outside git.
class BuildInfoRuntime {
 public:
  static constexpr const char* NOT_AVAILABLE = "(NA)";
  static constexpr const char* RESOURCE_NAME = "BuildInfoRuntime";

  std::string buildDate;
  std::string gitCommitHash;
  std::string currentBranch;
  bool isDataSet = false;

  // Loaded from the resources on first use; null when the resources hold none.
  static BuildInfoRuntime* Instance();
  // "N/A" without an instance.
  static std::string BuildInfoString();

  const std::string& BuildDate() const { return buildDate; }
  const std::string& GitCommitHash() const { return gitCommitHash; }
  const std::string& CurrentBranch() const { return currentBranch; }
  bool IsDataSet() const { return isDataSet; }

  // "{OS letter}{SDK level}-{device model}-{first 8 characters of the commit hash}".
  std::string GetBuildInfoString() const;
  // One letter for the operating system: "A" Android, "I" iOS, "L" Linux, "O" anything else.
  static std::string GetOSString();
  // The Android release text; empty elsewhere (there is no Java bridge).
  static std::string GetSDKLevel();

  // The record the build compiled in.
  static BuildInfoRuntime FromBuild();
  // Replaces what the resources hold (null: nothing) and forgets the loaded instance. Tests.
  static void SetResource(std::shared_ptr<BuildInfoRuntime> resource);
  static void ResetResource();

 private:
  static std::shared_ptr<BuildInfoRuntime> instance;
};

}  // namespace Korvelsoft
