// qv_screenshot DIALOG_ID OUT.png: renders one dialog template offscreen;
// qv_screenshot --gallery FOLDER: every top-level window in each state its code sets.
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "devtools/screenshot/gallery_shots.h"
#include "devtools/screenshot/shared_controls_demo.h"
#include "engine/profile_defaults.h"
#include "pages/page_factory.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/wait.h"
#include "resources/dialogs.h"
#include "resources/main_resources.h"

// Returns 2 for a missing argument, 1 when nothing could be drawn or written and 0 on success. The
// path of a picture goes to standard output and errors to standard error, so a script can read the
// names.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qv_screenshot DIALOG_ID [OUT.png] | --list | --gallery FOLDER\n");
    return 2;
  }
  // Answered before the application object is made, as printing ids needs no window system.
  if (std::string(argv[1]) == "--list") {
    std::vector<int> ids = resources::DialogIds();
    const std::vector<int> pages = qv::PageIds();
    ids.insert(ids.end(), pages.begin(), pages.end());
    std::sort(ids.begin(), ids.end());
    for (int id : ids) std::printf("%d\n", id);
    return 0;
  }
  platform::Application app(argc, argv);
  resources::RegisterProgramIcons();
  if (std::string(argv[1]) == "--gallery") {
    const int written = devtools::DrawGallery(argc > 2 ? argv[2] : "gallery");
    // No file at all counts as a failure, just like the -1 of DrawGallery.
    return written > 0 ? 0 : 1;
  }
  // atoi gives 0 for a text that is no number, and the lookups below then decide.
  const int id = std::atoi(argv[1]);
  // The page templates are searched first, so a page wins if both sets hold the id.
  const platform::DialogTemplate* tpl = qv::FindPageTemplate(id);
  if (!tpl) tpl = resources::FindDialog(id);
  if (!tpl) {
    std::fprintf(stderr, "no dialog %d\n", id);
    return 1;
  }
  const std::string out = argc > 2 ? argv[2] : "dialog-" + std::to_string(id) + ".png";
  // A settings page is shown as its class fills it from the default profile.
  std::unique_ptr<qv::CQvPage> page = qv::CreatePage(id, {});
  // Exactly one of page and plain holds a dialog, and the reference below hides which.
  std::unique_ptr<platform::CDialog> plain = page ? nullptr : std::make_unique<platform::CDialog>(*tpl);
  platform::CDialog& dialog = page ? *page : *plain;
  // The window has to exist before its handle is used to fill the demo and before the profile is
  // loaded into the page.
  if (!dialog.Create()) return 1;
  if (id == resources::kSharedControlsDialog) resources::FillSharedControlsDemo(dialog.GetSafeHwnd());
  if (page) {
    qv::QVDRV_Profile_t profile{};
    qv::SetDefaultProfile(profile);
    page->LoadFromProfile(profile);
  }
  QWidget* w = dialog.GetWidget();
  w->adjustSize();
  platform::Sleep(100);  // let layouts and painting settle
  if (!w->grab().save(QString::fromStdString(out), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
