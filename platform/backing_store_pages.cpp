/*
 * Sizes a window's backing store ahead of the first paint and asks the kernel to map its image
 * memory for writing in one call.
 */
#include "platform/backing_store_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform::detail {

void MapBackingStorePages(QWidget* window) {
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen")) return;
  QBackingStore* store = window->backingStore();
  // A store already at the window's size is left alone.
  if (!store || store->size() == window->size()) return;
  store->resize(window->size());  // as the first paint would
  QPaintDevice* device = store->paintDevice();
  if (!device || device->devType() != QInternal::Image) return;
  const auto* image = static_cast<const QImage*>(device);
  const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  // madvise needs a page-aligned start, so it is rounded down: with 4096-byte pages, 0x12345
  // becomes 0x12000.
  const auto begin = uintptr_t(image->constBits()) & ~(page - 1);
  const auto end = uintptr_t(image->constBits()) + uintptr_t(image->sizeInBytes());
  // The result is ignored: if the kernel refuses, the pages are mapped one by one as they are
  // painted.
  if (image->constBits() && end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

}  // namespace platform::detail
