// quorvel-setup: the configuration program of the Quorvel controllers.
//   quorvel-setup                    runs the program
//   quorvel-setup --screenshot OUT   shows the main dialog, saves it as a PNG and ends
// With QV_REPORT_SHOWN=1 in the environment the program writes the line
// "quorvel-setup: window shown" on standard error when its first window
// is exposed (for the start-up benchmark).
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main_dialog.h"
#include "app/quorvel_setup_app.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/shown_reporter.h"
#include "platform/wait.h"

namespace {

qv::CQuorvelRSetupApp theApp;

constexpr int kScreenshotSettleMs = 1500;

bool ReportShownAsked() {
  const char* value = std::getenv("QV_REPORT_SHOWN");
  return value && *value && std::strcmp(value, "0") != 0;
}

int Screenshot(const std::string& out) {
  // Nothing may wait for a user: boxes take their first button, the
  // start-up dialog (no controller) is cancelled at once.
  platform::ScopedMessageBoxAnswers boxes;
  platform::ScopedModalHook cancel([](platform::CDialog& d) { d.EndDialog(platform::IDCANCEL); });
  qv::CQuorvelRSetupDlg dialog;
  if (!dialog.Create()) return 1;
  QWidget* w = dialog.GetWidget();
  w->resize(w->sizeHint().expandedTo(w->minimumSizeHint()));
  platform::Sleep(kScreenshotSettleMs);  // the start-up read and the first poll pass
  const bool saved = w->grab().save(QString::fromStdString(out), "PNG");
  if (!saved) std::fprintf(stderr, "cannot write %s\n", out.c_str());
  else std::printf("%s\n", out.c_str());
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  platform::ShownReporter shownReporter("quorvel-setup: window shown");
  if (ReportShownAsked()) QCoreApplication::instance()->installEventFilter(&shownReporter);
  if (argc > 2 && std::strcmp(argv[1], "--screenshot") == 0) return Screenshot(argv[2]);
  theApp.InitInstance();
  return 0;
}
