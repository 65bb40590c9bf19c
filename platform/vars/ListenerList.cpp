/*
 * Draws process-wide listener ids from an atomic counter that starts at 1, since 0 marks an empty
 * id.
 */
#include "platform/vars/ListenerList.h"

#include <atomic>

namespace Engine::detail {

ListenerId NextListenerId() {
  static std::atomic<uint64_t> next{1};
  return ListenerId{next++};
}

}  // namespace Engine::detail
