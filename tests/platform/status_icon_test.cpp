// The status icon under an X server (Xvfb, test status_icon_under_x): its
// pictures on a window of its own, each painted once and shown again from
// its place, what the X server shows following every change.
#include <gtest/gtest.h>

#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "platform/application.h"
#include "platform/status_icon.h"

namespace {

using platform::detail::StatusIcon;

class PaintCount : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Transparent on the left half, colour on the right.
QPixmap HalfFilled(const QColor& colour, QSize size = QSize(14, 14)) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter(&pixmap).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), colour);
  return pixmap;
}

// What the X server shows of the icon's window.
QImage Shown(QWindow* surface) { return surface->screen()->grabWindow(surface->winId()).toImage(); }

bool Shows(QWindow* surface, const QColor& left, const QColor& right) {
  const QImage image = Shown(surface);
  if (image.isNull()) return false;
  return image.pixelColor(1, image.height() / 2) == left &&
         image.pixelColor(image.width() - 2, image.height() / 2) == right;
}

class StatusIconUnderX : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (the test status_icon_under_x)";
  }
};

TEST_F(StatusIconUnderX, ShowsEveryPictureWithoutRepaintingTheWindowAndAfterBeingCovered) {
  QWidget window;
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(200, 0, 0));
  window.setPalette(palette);
  auto* layout = new QHBoxLayout(&window);
  layout->addStretch(1);
  auto* icon = new StatusIcon(&window);
  layout->addWidget(icon);
  window.resize(200, 60);
  icon->SetPicture(HalfFilled(Qt::green));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The window paints the first picture; the first change brings the surface.
  EXPECT_EQ(icon->Surface(), nullptr);
  const QPixmap green = HalfFilled(Qt::green), gray = HalfFilled(Qt::gray), blue = HalfFilled(Qt::blue);
  icon->SetPicture(gray);
  QWindow* surface = icon->Surface();
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->isVisible());
  EXPECT_EQ(surface->parent(), window.windowHandle());
  EXPECT_EQ(surface->geometry(), QRect(icon->mapTo(&window, QPoint(0, 0)), QSize(14, 14)));
  EXPECT_TRUE(surface->flags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(surface, QColor(200, 0, 0), Qt::gray); }));

  PaintCount windowPaints, iconPaints;
  window.installEventFilter(&windowPaints);
  icon->installEventFilter(&iconPaints);
  const QPixmap pictures[] = {green, blue, gray, blue, green, gray};
  for (const QPixmap& picture : pictures) {
    icon->SetPicture(picture);
    QCoreApplication::processEvents();
    const QColor right = picture.toImage().pixelColor(13, 7);
    EXPECT_TRUE(Shows(surface, QColor(200, 0, 0), right)) << right.name().toStdString();
  }
  EXPECT_EQ(windowPaints.paints, 0);
  EXPECT_EQ(iconPaints.paints, 0);

  // More pictures than the strip holds: it starts again.
  for (const QColor colour :
       {QColor(Qt::yellow), QColor(Qt::cyan), QColor(Qt::magenta), QColor(Qt::white), QColor(Qt::black)}) {
    icon->SetPicture(HalfFilled(colour));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shows(surface, QColor(200, 0, 0), colour)) << colour.name().toStdString();
  }
  icon->SetPicture(gray);

  // Uncovered, it shows its picture again.
  QWidget cover;
  cover.setWindowFlags(Qt::FramelessWindowHint);
  cover.setGeometry(QRect(surface->mapToGlobal(QPoint(0, 0)) - QPoint(20, 20), QSize(80, 80)));
  cover.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
  cover.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(surface, QColor(200, 0, 0), Qt::gray); }));

  // A new background shows under the pictures painted before it.
  palette.setColor(QPalette::Window, QColor(0, 0, 200));
  window.setPalette(palette);
  QCoreApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(surface, QColor(0, 0, 200), Qt::gray); }));
  icon->SetPicture(green);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Shows(surface, QColor(0, 0, 200), Qt::green));

  // A picture of another size resizes the window and shows whole.
  icon->SetPicture(HalfFilled(Qt::blue, QSize(20, 16)));
  QCoreApplication::processEvents();
  EXPECT_EQ(surface->size(), QSize(20, 16));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(surface, QColor(0, 0, 200), Qt::blue); }));
  EXPECT_EQ(Shown(surface).size(), QSize(20, 16));

  // It follows the icon's place and its showing.
  window.resize(320, 60);
  EXPECT_TRUE(QTest::qWaitFor([&] { return surface->geometry().topLeft() == icon->mapTo(&window, QPoint(0, 0)); }));
  icon->hide();
  EXPECT_FALSE(surface->isVisible());
  icon->show();
  EXPECT_TRUE(surface->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(surface, QColor(0, 0, 200), Qt::blue); }));
}

}  // namespace
