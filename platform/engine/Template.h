#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Engine {

class GameObject;
class Transform;

// A named recipe that builds an object tree. It has an instance id of its own (pools key on
// it). Designer data is captured by the recipe when the template is made.
class TemplateAsset final : public Object {
 public:
  using Recipe = std::function<void(GameObject& root)>;
  TemplateAsset(std::string name, Recipe recipe) : Object(std::move(name)), _recipe(std::move(recipe)) {}
  void Build(GameObject& root) const {
    if (_recipe) _recipe(root);
  }

 private:
  Recipe _recipe;
};

// A cheap copyable handle to a template; T is the component the root carries (GameObject for
// plain templates), which Instantiate returns.
template <class T>
class Template {
 public:
  Template() = default;
  explicit Template(std::shared_ptr<const TemplateAsset> asset) : _asset(std::move(asset)) {}
  static Template Make(std::string name, TemplateAsset::Recipe recipe) {
    return Template(std::make_shared<const TemplateAsset>(std::move(name), std::move(recipe)));
  }
  template <class U>
  Template(const Template<U>& other) : _asset(other.asset()) {}

  const std::shared_ptr<const TemplateAsset>& asset() const { return _asset; }
  const TemplateAsset* get() const { return _asset.get(); }
  int32_t InstanceId() const { return _asset ? _asset->InstanceId() : 0; }
  const std::string& Name() const {
    static const std::string empty;
    return _asset ? _asset->Name() : empty;
  }
  explicit operator bool() const { return static_cast<bool>(_asset); }
  bool operator==(const Template& o) const { return _asset == o._asset; }

 private:
  std::shared_ptr<const TemplateAsset> _asset;
};

}  // namespace Engine
