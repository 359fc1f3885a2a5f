// Every top-level window of the program, made as the program makes it, in each
// state its code sets: without and with a connection, with the longest texts
// it writes, each form a choice of the user gives it. The layout tests look at
// each over an owner; devtools/screenshot draws each.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace qv::gallery {

struct GalleryState {
  std::string name;
  std::function<void(platform::CDialog& dialog)> apply;  // empty: as it opens
};

struct GalleryWindow {
  std::string name;
  // The dialog over owner, the window the program opens it from (whether it
  // gives the dialog that handle is the dialog's own affair).
  std::function<std::unique_ptr<platform::CDialog>(platform::HWND owner)> make;
  std::vector<GalleryState> states;
  // A window the dialog opens in its last state and that is seen in its place,
  // over the dialog (the SD-card dialog, the map).
  std::function<platform::CDialog*(platform::CDialog& dialog)> popup = {};
};

class DialogGallery {
 public:
  DialogGallery();
  ~DialogGallery();
  DialogGallery(const DialogGallery&) = delete;
  DialogGallery& operator=(const DialogGallery&) = delete;

  const std::vector<GalleryWindow>& Windows() const { return windows_; }

 private:
  struct Services;
  std::unique_ptr<Services> services_;
  std::vector<GalleryWindow> windows_;
};

}  // namespace qv::gallery
