// The windows on the wayland platform, under a headless weston, in a child
// process of the test program: a title bar with no GL driver until GL is
// asked for, a repaint once a frame, and a status icon on a surface of its
// own.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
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
#include <vector>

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

// What weston shows, through its screenshooter.
QImage Screen() {
  qv::test::TempFolder folder;
  QProcess shooter;
  shooter.setWorkingDirectory(QString::fromStdString(folder.Path()));
  shooter.start("weston-screenshooter", {});
  if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) return {};
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    if (entry.path().extension() == ".png")
      return QImage(QString::fromStdString(entry.path().string())).convertToFormat(QImage::Format_RGB32);
  return {};
}

// The bounding box of the screen's pixels of colour, and how many there are.
struct Found {
  QRect box;
  int pixels = 0;
};

Found Find(const QImage& screen, const QColor& colour) {
  Found found;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (screen.pixel(x, y) == colour.rgb()) {
        found.box |= QRect(x, y, 1, 1);
        ++found.pixels;
      }
  return found;
}

// The picture is on the screen whole, once, and the ones before it are not.
void ExpectShown(const QColor& colour, QSize size, const std::vector<QColor>& gone) {
  QImage screen;
  Found found;
  // A commit reaches the screen with the compositor's next frame.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    screen = Screen();
    found = Find(screen, colour);
    return found.box.size() == size;
  })) << colour.name().toStdString()
      << " " << found.box.width() << "x" << found.box.height();
  EXPECT_EQ(found.pixels, size.width() * size.height());
  for (const QColor& c : gone) EXPECT_EQ(Find(screen, c).pixels, 0) << c.name().toStdString();
}

TEST(OnWeston, DISABLED_AStatusIconShowsItsPicturesOnASurfaceOfItsOwnWithoutRepaintingTheWindow) {
  platform::EnsureApplication();
  ASSERT_FALSE(Screen().isNull()) << "weston-screenshooter failed";
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  layout->addStretch(1);
  auto* icon = new platform::detail::StatusIcon(&window);
  layout->addWidget(icon);
  window.resize(200, 60);
  icon->SetPicture(Filled(Qt::red));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The window paints the first picture; the first change brings the surface.
  EXPECT_EQ(icon->WaylandSurface(), nullptr);
  ExpectShown(Qt::red, QSize(14, 14), {});
  // Pictures set again are the same pixmaps, as the program's icons are.
  const QPixmap cyan = Filled(Qt::cyan), magenta = Filled(Qt::magenta);
  icon->SetPicture(cyan);
  const platform::detail::WaylandIconSurface* surface = icon->WaylandSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->Shown());
  // It covers the window's picture exactly.
  ExpectShown(Qt::cyan, QSize(14, 14), {Qt::red});
  QTest::qWait(2 * platform::detail::kRepaintFrameWaitMs);

  PaintCount windowPaints, iconPaints;
  window.installEventFilter(&windowPaints);
  icon->installEventFilter(&iconPaints);
  const int commits = surface->Commits();
  for (int i = 0; i < 10; ++i) {
    icon->SetPicture(i % 2 ? cyan : magenta);
    QCoreApplication::processEvents();
  }
  QTest::qWait(2 * platform::detail::kRepaintFrameWaitMs);
  EXPECT_EQ(windowPaints.paints, 0);
  EXPECT_EQ(iconPaints.paints, 0);
  EXPECT_EQ(surface->Commits(), commits + 10);
  // The background and each picture were painted once: a change only puts
  // another picture on top.
  EXPECT_EQ(surface->Buffers(), 3);
  ExpectShown(Qt::cyan, QSize(14, 14), {Qt::red, Qt::magenta});
  icon->SetPicture(magenta);
  ExpectShown(Qt::magenta, QSize(14, 14), {Qt::red, Qt::cyan});
  window.removeEventFilter(&windowPaints);
  icon->removeEventFilter(&iconPaints);
  // More pictures than it keeps: the oldest make way, the one shown stays.
  for (const QColor& c : {QColor(Qt::blue), QColor(Qt::darkGreen), QColor(Qt::darkYellow), QColor(Qt::darkCyan)}) {
    icon->SetPicture(Filled(c));
    ExpectShown(c, QSize(14, 14), {Qt::red, Qt::magenta});
  }
  icon->SetPicture(magenta);
  ExpectShown(Qt::magenta, QSize(14, 14), {Qt::red, Qt::darkCyan});

  // It follows the icon's place in the window, and its showing.
  const QRect before = Find(Screen(), Qt::magenta).box;
  window.resize(320, 60);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Find(Screen(), Qt::magenta).box == before.translated(120, 0); }));
  ExpectShown(Qt::magenta, QSize(14, 14), {Qt::red});
  icon->hide();
  EXPECT_FALSE(surface->Shown());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Find(Screen(), Qt::magenta).pixels == 0; }));
  icon->show();
  EXPECT_TRUE(surface->Shown());
  ExpectShown(Qt::magenta, QSize(14, 14), {Qt::red});
  // A picture of another size is shown at its size.
  icon->SetPicture(Filled(Qt::yellow).scaled(20, 16));
  ExpectShown(Qt::yellow, QSize(20, 16), {Qt::red, Qt::magenta});
  // A window hidden and shown again has a new surface: the icon follows.
  window.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  icon->SetPicture(cyan);
  ExpectShown(Qt::cyan, QSize(14, 14), {Qt::red, Qt::yellow});
}

TEST(WaylandPlatform, TheWindowTestsPassOnAHeadlessWestonInAProcessOfTheirOwn) {
  const qv::test::WaylandServer weston(qv::test::Compositor::kWestonDrawing);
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
