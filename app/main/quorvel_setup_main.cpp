// quorvel-setup: the configuration program of the Quorvel controllers.
//   quorvel-setup                    runs the program
//   quorvel-setup --screenshot OUT   shows the main dialog, saves it as a PNG and ends
//   quorvel-setup --screenshot-tabs PREFIX [KIND[/VARIANT]]
//                                    the same for every tab of the tab set shown
//                                    after the start-up read, or of the set of
//                                    model KIND: PREFIX-tab00.png, ...
//   quorvel-setup --check-map        opens the map window, prints the web view
//                                    module and the map page it took and ends:
//                                    0 when the page ran (app/main/map_check.h)
// With QV_REPORT_SHOWN=1 in the environment the program writes the line
// "quorvel-setup: window shown" on standard error when its first window
// is exposed, and "quorvel-setup: window idle <ns>" once its window thread
// first waits with nothing to do after that (for the start-up benchmark).
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main/map_check.h"
#include "app/main_dialog.h"
#include "app/quorvel_setup_app.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/gui_thread.h"
#include "platform/image_plugins_preload.h"
#include "platform/message_box.h"
#include "platform/shown_reporter.h"
#include "platform/tab.h"
#include "platform/wait.h"
#include "resources/main_resources.h"

namespace {

qv::CQuorvelRSetupApp theApp;

constexpr int kScreenshotSettleMs = 1500;
constexpr int kTabSettleMs = 200;

bool ReportShownAsked() {
  const char* value = std::getenv("QV_REPORT_SHOWN");
  return value && *value && std::strcmp(value, "0") != 0;
}

bool Save(QWidget* w, const std::string& out) {
  const bool saved = w->grab().save(QString::fromStdString(out), "PNG");
  if (!saved)
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
  else
    std::printf("%s\n", out.c_str());
  return saved;
}

// The main dialog at its first size; with tabs, each tab of the set shown
// after the start-up read (or of the model's set, kind >= 0, the window
// following it as it follows a controller's) in turn, as the user picks it.
int Screenshot(const std::string& out, bool tabs, int kind = -1, int variant = 0) {
  // Nothing may wait for a user: boxes take their first button, the
  // start-up dialog (no controller) is cancelled at once.
  platform::ScopedMessageBoxAnswers boxes;
  platform::ScopedModalHook cancel([](platform::CDialog& d) { d.EndDialog(platform::IDCANCEL); });
  qv::CQuorvelRSetupDlg dialog;
  if (!dialog.Create()) return 1;
  QWidget* w = dialog.GetWidget();
  platform::Sleep(kScreenshotSettleMs);  // the start-up read and the first poll pass
  if (kind >= 0) {
    platform::RunOnGuiThread([&] { dialog.ShowTabSet(qv::ModelKind{kind}, variant); });
    platform::Sleep(kTabSettleMs);
  }
  if (!tabs) return Save(w, out) ? 0 : 1;
  const platform::HWND self = dialog.GetSafeHwnd();
  const int count = platform::TabGetItemCount(self, resources::kTabHost);
  for (int i = 0; i < count; ++i) {
    platform::TabSetCurSel(self, resources::kTabHost, i);
    dialog.TabHost().ShowPage(i);
    platform::Sleep(kTabSettleMs);
    char name[32];
    std::snprintf(name, sizeof name, "-tab%02d.png", i);
    if (!Save(w, out + name)) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const platform::ImagePluginsPreload imagePlugins;
  platform::ShownReporter shownReporter("quorvel-setup");
  if (ReportShownAsked()) QCoreApplication::instance()->installEventFilter(&shownReporter);
  if (argc > 2 && std::strcmp(argv[1], "--screenshot") == 0) return Screenshot(argv[2], false);
  if (argc > 2 && std::strcmp(argv[1], "--screenshot-tabs") == 0) {
    int kind = -1, variant = 0;
    if (argc > 3) std::sscanf(argv[3], "%d/%d", &kind, &variant);
    return Screenshot(argv[2], true, kind, variant);
  }
  if (argc > 1 && std::strcmp(argv[1], "--check-map") == 0) return qv::CheckMapWindow();
  theApp.InitInstance();
  return 0;
}
