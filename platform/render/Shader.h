#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

class Texture;

// Values every shader can read, by property name or by the id of a name. Process-wide, like
// the platform's, so they outlive scenes. A texture value reads null once its texture is gone.
class Shader {
 public:
  // The same name always gives the same id; different names different ids.
  static int PropertyToID(const std::string& name);

  static void SetGlobalFloat(int id, float value);
  static void SetGlobalFloat(const std::string& name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
  }
  static void SetGlobalColor(int id, Color value);
  static void SetGlobalColor(const std::string& name, Color value) {
    SetGlobalColor(PropertyToID(name), value);
  }
  static void SetGlobalVector(int id, Vector4 value);
  static void SetGlobalVector(const std::string& name, Vector4 value) {
    SetGlobalVector(PropertyToID(name), value);
  }
  static void SetGlobalTexture(int id, Texture* texture);
  static void SetGlobalTexture(const std::string& name, Texture* texture) {
    SetGlobalTexture(PropertyToID(name), texture);
  }

  // Unset values read 0, clear, zero and null.
  static float GetGlobalFloat(int id);
  static float GetGlobalFloat(const std::string& name) { return GetGlobalFloat(PropertyToID(name)); }
  static Color GetGlobalColor(int id);
  static Vector4 GetGlobalVector(int id);
  static Texture* GetGlobalTexture(int id);
  static Texture* GetGlobalTexture(const std::string& name) { return GetGlobalTexture(PropertyToID(name)); }
  // Every value set so far; changes on every Set call, so the drawing side can skip uploads.
  static uint64_t globalsVersion();

  // Forgets every value (ids stay valid). For tests and for a full restart.
  static void ClearGlobals();
};

}  // namespace Engine
