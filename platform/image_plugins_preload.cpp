#include "platform/image_plugins_preload.h"

#include <QImageReader>

namespace platform {

// Asking for the readable formats loads each plugin to learn its own.
ImagePluginsPreload::ImagePluginsPreload() : loading_([] { QImageReader::supportedImageFormats(); }) {}

ImagePluginsPreload::~ImagePluginsPreload() {
  if (loading_.joinable()) loading_.join();
}

}  // namespace platform
