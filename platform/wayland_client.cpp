/*
 * Looks up libwayland-client's functions and interface descriptions by name in the copy already in
 * the process and fills one table with them. The outcome is worked out once, on the first call,
 * and kept for the life of the program.
 */
#include "platform/wayland_client.h"

#include <dlfcn.h>

namespace platform::detail {
namespace {

// T is deduced from the table's field, so one template serves functions and data alike. For an
// interface, dlsym gives the address of the wl_interface object itself, which is what the field
// holds.
template <typename T>
bool Find(void* library, const char* name, T& to) {
  to = reinterpret_cast<T>(dlsym(library, name));
  return to != nullptr;
}

// Stops at the first missing symbol, so true means that every field is filled.
bool FindAll(void* library, WaylandClient& c) {
  return Find(library, "wl_proxy_marshal_flags", c.marshalFlags) &&
         Find(library, "wl_proxy_get_version", c.proxyVersion) &&
         Find(library, "wl_proxy_create_wrapper", c.createWrapper) &&
         Find(library, "wl_proxy_wrapper_destroy", c.wrapperDestroy) &&
         Find(library, "wl_proxy_set_queue", c.setQueue) && Find(library, "wl_proxy_add_listener", c.addListener) &&
         Find(library, "wl_proxy_destroy", c.proxyDestroy) && Find(library, "wl_proxy_get_class", c.proxyClass) &&
         Find(library, "wl_display_create_queue", c.createQueue) &&
         Find(library, "wl_event_queue_destroy", c.queueDestroy) &&
         Find(library, "wl_display_roundtrip_queue", c.roundtripQueue) &&
         Find(library, "wl_display_dispatch_queue_pending", c.dispatchQueuePending) &&
         Find(library, "wl_display_flush", c.flush) && Find(library, "wl_registry_interface", c.registry) &&
         Find(library, "wl_compositor_interface", c.compositor) &&
         Find(library, "wl_subcompositor_interface", c.subcompositor) &&
         Find(library, "wl_subsurface_interface", c.subsurface) && Find(library, "wl_surface_interface", c.surface) &&
         Find(library, "wl_region_interface", c.region) && Find(library, "wl_shm_interface", c.shm) &&
         Find(library, "wl_shm_pool_interface", c.shmPool) && Find(library, "wl_buffer_interface", c.buffer);
}

}  // namespace

// A null result is kept too, so the first call must come after Qt has loaded its platform plugin.
// The handle is never closed, which keeps the pointers valid.
const WaylandClient* LoadedWaylandClient() {
  static const WaylandClient* const loaded = [] {
    static WaylandClient client;
    // Stays loaded with Qt's platform plugin; never loaded by us.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    return library && FindAll(library, client) ? &client : nullptr;
  }();
  return loaded;
}

}  // namespace platform::detail
