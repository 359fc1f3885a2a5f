#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

#include "platform/defer_gl_driver.h"
#include "platform/gui_thread.h"
#include "platform/hot_keys.h"
#include "platform/radio_groups.h"
#include "platform/repaint_pacing.h"

namespace platform {
namespace {
Application* g_application = nullptr;
// The translation installed into the application; it stays with the application.
QTranslator* g_qtTexts = nullptr;

// The Qt application; every event is delivered after the calls queued
// before it are visible to the GUI thread (detail::SeeHandOvers).
class QvApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    detail::SeeHandOvers();
    return QApplication::notify(receiver, event);
  }
};
}  // namespace

Application::Application(int& argc, char** argv) {
  // No GL context at start: the web view module makes the one it shares
  // when it loads (platform/webview/web_view_loader.cpp).
  app_ = std::make_unique<QvApplication>(argc, argv);
  DeferTheGlDriver();
  detail::InstallRepaintPacing();
  detail::InstallRadioAccessibility();
  // Qt sets the whole C locale from the environment; numbers stay in "C".
  std::setlocale(LC_NUMERIC, "C");
  QCoreApplication::setApplicationName(kApplicationName);
  // Dialogs run their own loops; closing the last window must not end them.
  QApplication::setQuitOnLastWindowClosed(false);
  LoadQtTranslations();
  detail::StartDispatcher();
  detail::InstallHotKeyFilter();
  g_application = this;
}

Application::~Application() {
  g_application = nullptr;
  detail::RemoveHotKeyFilter();
  detail::RemoveRepaintPacing();
  detail::StopDispatcher();
  app_.reset();
  g_qtTexts = nullptr;  // gone with the application, its parent
}

bool LoadQtTranslations(const std::string& folder) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  const QString from = folder.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                      : QString::fromStdString(folder);
  auto translator = std::make_unique<QTranslator>(app);
  if (!translator->load(QStringLiteral("qtbase_ru"), from)) return false;
  if (g_qtTexts) {
    QCoreApplication::removeTranslator(g_qtTexts);
    delete g_qtTexts;
  }
  g_qtTexts = translator.release();
  QCoreApplication::installTranslator(g_qtTexts);
  return true;
}

bool Application::Exists() { return g_application != nullptr; }

void EnsureApplication() {
  if (g_application) return;
  static int argc = 1;
  static char name[] = "quorvel-setup";
  static char* argv[] = {name, nullptr};
  new Application(argc, argv);  // kept until exit on purpose
}

}  // namespace platform
