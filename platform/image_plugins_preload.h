// Qt loads every image-format plugin (and the libraries they link) the first
// time it reads a picture from a file: in the program, the style's pictures
// in the middle of building the main window. The preload loads them on a
// thread of its own meanwhile; they are the plugins Qt would load, sooner.
#pragma once
#include <thread>

namespace platform {

class ImagePluginsPreload {
 public:
  // After the Qt application exists.
  ImagePluginsPreload();
  // Waits for the loading: the application outlives the preload.
  ~ImagePluginsPreload();
  ImagePluginsPreload(const ImagePluginsPreload&) = delete;
  ImagePluginsPreload& operator=(const ImagePluginsPreload&) = delete;

 private:
  std::thread loading_;
};

}  // namespace platform
