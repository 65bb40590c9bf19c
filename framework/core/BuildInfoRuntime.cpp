/*
 * Provides the build's date, commit and branch, and a short text that identifies build and device.
 * Instance creates the shared object on first use, from the build's constants or from a
 * replacement set with SetResource. Setting or resetting the resource drops the cached object, so
 * the next Instance call chooses again.
 */
#include "framework/core/BuildInfoRuntime.h"

#include "framework/core/BuildInfoData.h"
#include "platform/engine/Application.h"

namespace Korvelsoft {
namespace {
// The flag is separate from the pointer because null is a valid replacement: Instance then returns
// null and BuildInfoString gives "N/A".
struct Resources {
  bool replaced = false;
  std::shared_ptr<BuildInfoRuntime> replacement;
};
Resources& TheResources() {
  static Resources r;
  return r;
}
}  // namespace

std::shared_ptr<BuildInfoRuntime> BuildInfoRuntime::instance;

BuildInfoRuntime BuildInfoRuntime::FromBuild() {
  BuildInfoRuntime info;
  info.buildDate = PITFRAY_BUILD_DATE;
  info.gitCommitHash = PITFRAY_GIT_COMMIT_HASH;
  info.currentBranch = PITFRAY_GIT_BRANCH;
  info.isDataSet = PITFRAY_BUILD_INFO_SET;
  return info;
}

BuildInfoRuntime* BuildInfoRuntime::Instance() {
  if (!instance) {
    Resources& r = TheResources();
    if (r.replaced)
      instance = r.replacement;
    else
      instance = std::make_shared<BuildInfoRuntime>(FromBuild());
  }
  return instance.get();
}

std::string BuildInfoRuntime::BuildInfoString() {
  BuildInfoRuntime* info = Instance();
  return info ? info->GetBuildInfoString() : "N/A";
}

std::string BuildInfoRuntime::GetBuildInfoString() const {
  if (!isDataSet) return "Build info not set.";
  // On Android this reads "A-<model>-<first 8 characters of the hash>", as the SDK level is empty;
  // substr takes a shorter hash whole.
  return GetOSString() + GetSDKLevel() + "-" + Engine::Application::deviceModel() + "-" +
         gitCommitHash.substr(0, 8);
}

std::string BuildInfoRuntime::GetOSString() {
  switch (Engine::Application::platform()) {
    case Engine::RuntimePlatform::Android:
      return "A";
    case Engine::RuntimePlatform::IPhonePlayer:
      return "I";
    case Engine::RuntimePlatform::LinuxPlayer:
      return "L";
    default:
      return "O";
  }
}

std::string BuildInfoRuntime::GetSDKLevel() {
  return {};
}

// Instance hands out a raw pointer, so one fetched before this call must not be used after it
// unless something else still owns the object.
void BuildInfoRuntime::SetResource(std::shared_ptr<BuildInfoRuntime> resource) {
  TheResources() = Resources{true, std::move(resource)};
  instance.reset();
}

void BuildInfoRuntime::ResetResource() {
  TheResources() = Resources{};
  instance.reset();
}

}  // namespace Korvelsoft
