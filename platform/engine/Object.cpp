/*
 * Numbers objects from 1 with an atomic counter and, on destruction, flips the liveness flag their
 * Refs share.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<int32_t> g_nextId{1};
}

Object::Object() : _instanceId(g_nextId++), _liveness(std::make_shared<detail::Liveness>()) {}
Object::Object(std::string name) : Object() { _name = std::move(name); }
Object::~Object() { _liveness->alive = false; }

}  // namespace Engine
