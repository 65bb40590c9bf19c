/*
 * Logs one line when its object awakes, naming the object, its scene and the running build, so a
 * log shows where the object was present.
 */
#include "game/debug/DebugBuildPresence.h"

#include "framework/core/BuildInfoRuntime.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Pitfray {

std::string DebugBuildPresence::Message(const std::string& object, const std::string& scene) {
  using Korvelsoft::BuildInfoRuntime;
  std::string text =
      "\"" + object + "\" is in scene \"" + scene + "\" of build " + BuildInfoRuntime::BuildInfoString();
  text += " (version " + Engine::Application::version();
  // Branch and date need build info that exists and has its data set; otherwise the text goes from
  // the version straight to debug or release.
  if (const BuildInfoRuntime* info = BuildInfoRuntime::Instance(); info && info->IsDataSet())
    text += ", branch " + info->CurrentBranch() + ", built " + info->BuildDate();
  text += Engine::Application::isDebugBuild() ? ", debug)" : ", release)";
  return text;
}

void DebugBuildPresence::Awake() {
  const Engine::Scene* scene = gameObject().scene();
  Engine::Debug::Log(Engine::LogType::Log, LOG_TAG, Message(gameObject().name(), scene ? scene->name() : ""));
}

}  // namespace Pitfray
