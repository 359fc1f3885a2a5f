// The few calls of libwayland-client the program makes on Qt's own Wayland
// connection, found in the library Qt's Wayland platform has loaded (the
// program does not link it), with the core protocol's requests it sends.
#pragma once

#include <cstdint>

struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_proxy;

namespace platform::detail {

struct WaylandClient {
  wl_proxy* (*marshalFlags)(wl_proxy* proxy, uint32_t opcode, const wl_interface* interface, uint32_t version,
                            uint32_t flags, ...);
  uint32_t (*proxyVersion)(wl_proxy* proxy);
  void* (*createWrapper)(void* proxy);
  void (*wrapperDestroy)(void* wrapper);
  void (*setQueue)(wl_proxy* proxy, wl_event_queue* queue);
  int (*addListener)(wl_proxy* proxy, void (**implementation)(void), void* data);
  void (*proxyDestroy)(wl_proxy* proxy);
  const char* (*proxyClass)(wl_proxy* proxy);
  wl_event_queue* (*createQueue)(wl_display* display);
  void (*queueDestroy)(wl_event_queue* queue);
  int (*roundtripQueue)(wl_display* display, wl_event_queue* queue);
  int (*dispatchQueuePending)(wl_display* display, wl_event_queue* queue);
  int (*flush)(wl_display* display);

  const wl_interface* registry;
  const wl_interface* compositor;
  const wl_interface* subcompositor;
  const wl_interface* subsurface;
  const wl_interface* surface;
  const wl_interface* region;
  const wl_interface* shm;
  const wl_interface* shmPool;
  const wl_interface* buffer;
};

// Null when no libwayland-client is loaded (off the wayland platform).
const WaylandClient* LoadedWaylandClient();

// Request opcodes of the core protocol.
namespace wl {
constexpr uint32_t kMarshalDestroy = 1;
constexpr uint32_t kDisplayGetRegistry = 1;
constexpr uint32_t kRegistryBind = 0;
constexpr uint32_t kCompositorCreateSurface = 0, kCompositorCreateRegion = 1;
constexpr uint32_t kSurfaceDestroy = 0, kSurfaceAttach = 1, kSurfaceDamage = 2, kSurfaceSetInputRegion = 5,
                   kSurfaceCommit = 6, kSurfaceSetBufferScale = 8;
constexpr uint32_t kRegionDestroy = 0;
constexpr uint32_t kSubcompositorDestroy = 0, kSubcompositorGetSubsurface = 1;
constexpr uint32_t kSubsurfaceDestroy = 0, kSubsurfaceSetPosition = 1, kSubsurfacePlaceAbove = 2,
                   kSubsurfaceSetDesync = 5;
constexpr uint32_t kShmCreatePool = 0;
constexpr uint32_t kShmPoolCreateBuffer = 0, kShmPoolDestroy = 1;
constexpr uint32_t kBufferDestroy = 0;
constexpr uint32_t kShmFormatArgb8888 = 0;
}  // namespace wl

}  // namespace platform::detail
