#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

namespace detail {
// Shared by an object and every Ref to it; `alive` turns false when the object is freed.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

// Anything with an engine instance id: game objects, components, templates.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t InstanceId() const { return _instanceId; }
  int32_t GetInstanceID() const { return _instanceId; }
  const std::string& Name() const { return _name; }
  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }

  const std::shared_ptr<detail::Liveness>& liveness() const { return _liveness; }

 private:
  int32_t _instanceId;
  std::string _name;
  std::shared_ptr<detail::Liveness> _liveness;
};

}  // namespace Engine
