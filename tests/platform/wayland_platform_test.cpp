// The windows on the wayland platform, under a headless weston, in a child
// process of the test program: a title bar with no GL driver until GL is
// asked for, a repaint once a frame, and a status icon on a surface of its
// own.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <filesystem>
#include <string>

#include "platform/application.h"
#include "platform/repaint_pacing.h"
#include "platform/status_icon.h"
#include "platform/waylandegl/deferred_egl.h"
#include "support/gl_driver_mapped.h"
#include "support/temp_folder.h"
#include "support/wayland_server.h"

namespace {

namespace fs = std::filesystem;

using qv::test::GlDriverMapped;
using qv::test::MappedFiles;

TEST(OnWeston, DISABLED_AWindowHasItsTitleBarWithNoGlDriverUntilGlIsAsked) {
  platform::EnsureApplication();
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  QWidget window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(qEnvironmentVariableIsSet(platform::kBufferIntegrationVariable));
  // Qt drew the title bar (weston leaves it to the program).
  EXPECT_GT(window.windowHandle()->frameMargins().top(), 10);
  EXPECT_FALSE(GlDriverMapped()) << MappedFiles();

  QOpenGLContext context;
  ASSERT_TRUE(context.create());
  QOffscreenSurface surface;
  surface.create();
  ASSERT_TRUE(context.makeCurrent(&surface));
  QOpenGLFunctions* gl = context.functions();
  gl->glClearColor(0, 1, 0, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  gl->glFinish();
  EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(GlDriverMapped());
  context.doneCurrent();
}

class PaintCounter : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(OnWeston, DISABLED_ABurstOfRepaintsIsPaintedOnceAFrameTheLastOneToo) {
  platform::EnsureApplication();
  PaintCounter window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(2 * platform::detail::kRepaintFrameWaitMs);
  const int shown = window.paints;
  QElapsedTimer burst;
  burst.start();
  for (int i = 0; i < 20; ++i) {
    window.update();
    QCoreApplication::processEvents();
  }
  const qint64 burstMs = burst.elapsed();
  // A frame is 16.7 ms at 60 Hz: at most one repaint a frame and one more.
  EXPECT_LE(window.paints - shown, 2 + burstMs / 16) << burstMs << " ms";
  const int inBurst = window.paints;
  // The repaint held last is painted within the wait.
  QTest::qWait(2 * platform::detail::kRepaintFrameWaitMs);
  EXPECT_GT(window.paints, shown);
  EXPECT_LE(window.paints, inBurst + 1);
  // Hidden and shown again, it is repainted as before.
  window.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const int again = window.paints;
  window.update();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.paints > again; }, 4 * platform::detail::kRepaintFrameWaitMs));
}


// Counts the paints a widget gets.
struct PaintCount : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

QPixmap Filled(const QColor& colour) {
  QPixmap pixmap(14, 14);
  pixmap.fill(colour);
  return pixmap;
}

TEST(OnWeston, DISABLED_AStatusIconShowsItsPicturesOnASurfaceOfItsOwnWithoutRepaintingTheWindow) {
  platform::EnsureApplication();
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  layout->addStretch(1);
  auto* icon = new platform::detail::StatusIcon(&window);
  layout->addWidget(icon);
  window.resize(200, 60);
  icon->SetPicture(Filled(Qt::green));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The window paints the first picture; the first change brings the surface.
  EXPECT_EQ(icon->Surface(), nullptr);
  icon->SetPicture(Filled(Qt::gray));
  QWindow* surface = icon->Surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->isVisible());
  EXPECT_EQ(surface->parent(), window.windowHandle());
  EXPECT_EQ(surface->geometry(), QRect(icon->mapTo(&window, QPoint(0, 0)), QSize(14, 14)));
  // Its pictures reach the compositor.
  EXPECT_TRUE(QTest::qWaitFor([&] { return surface->isExposed(); }));
  // Clicks go to the window under it.
  EXPECT_TRUE(surface->flags() & Qt::WindowTransparentForInput);
  QTest::qWait(2 * platform::detail::kRepaintFrameWaitMs);

  PaintCount windowPaints, iconPaints;
  window.installEventFilter(&windowPaints);
  icon->installEventFilter(&iconPaints);
  for (int i = 0; i < 10; ++i) {
    icon->SetPicture(Filled(i % 2 ? Qt::green : Qt::gray));
    QCoreApplication::processEvents();
  }
  QTest::qWait(2 * platform::detail::kRepaintFrameWaitMs);
  EXPECT_EQ(windowPaints.paints, 0);
  EXPECT_EQ(iconPaints.paints, 0);

  // It follows the icon's place in the window, and its showing.
  window.resize(320, 60);
  EXPECT_TRUE(QTest::qWaitFor([&] { return surface->geometry().topLeft() == icon->mapTo(&window, QPoint(0, 0)); }));
  EXPECT_GT(surface->x(), 200);
  icon->hide();
  EXPECT_FALSE(surface->isVisible());
  icon->show();
  EXPECT_TRUE(surface->isVisible());
  // A picture of another size resizes it.
  icon->SetPicture(QPixmap(20, 16));
  QCoreApplication::processEvents();
  EXPECT_EQ(surface->size(), QSize(20, 16));
}

TEST(WaylandPlatform, TheWindowTestsPassOnAHeadlessWestonInAProcessOfTheirOwn) {
  const qv::test::WaylandServer weston(qv::test::Compositor::kWeston);
  ASSERT_FALSE(weston.Display().empty()) << "weston did not start (scripts/install-deps installs it)";
  qv::test::TempFolder runtime;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove(platform::kBufferIntegrationVariable);
  env.remove("QT_WAYLAND_DISABLE_WINDOWDECORATION");
  env.insert("QT_QPA_PLATFORM", "wayland");
  env.insert("WAYLAND_DISPLAY", QString::fromStdString(weston.Display()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path()));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=OnWeston.DISABLED_*"});
  ASSERT_TRUE(child.waitForFinished(60000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 3 tests"), std::string::npos) << output;
}


}  // namespace
