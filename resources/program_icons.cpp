// The program's icons, drawn once: the program, save and delete buttons, the
// lock of a password-protected controller and the three link states.
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

#include "platform/icons.h"
#include "resources/main_resources.h"

namespace resources {
namespace {

constexpr int kSize = 32;

QIcon Draw(const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  p.end();
  return QIcon(pixmap);
}

QIcon LinkIcon(const QColor& color) {
  return Draw([color](QPainter& p) {
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(color);
    p.drawEllipse(QRectF(6, 6, 20, 20));
  });
}

}  // namespace

void RegisterProgramIcons() {
  using platform::RegisterIcon;
  RegisterIcon(kIconProgram, Draw([](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 8, 16, 16));
    p.drawLine(QPointF(19, 19), QPointF(25, 25));
  }));
  RegisterIcon(kIconSave, Draw([](QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x30, 0x60), 2));
    p.setBrush(QColor(0x3a, 0x6e, 0xc0));
    p.drawRect(QRectF(5, 5, 22, 22));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 5, 12, 8));
    p.drawRect(QRectF(9, 18, 14, 9));
  }));
  RegisterIcon(kIconDelete, Draw([](QPainter& p) {
    p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
  }));
  RegisterIcon(kIconLock, Draw([](QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x50, 0x10), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(10, 4, 12, 14), 0, 180 * 16);
    p.setPen(QPen(QColor(0x60, 0x50, 0x10), 2));
    p.setBrush(QColor(0xe0, 0xb0, 0x20));
    p.drawRect(QRectF(7, 13, 18, 15));
  }));
  RegisterIcon(kIconLinkIdle, LinkIcon(QColor(0xb0, 0xb0, 0xb0)));
  RegisterIcon(kIconLinkAnswered, LinkIcon(QColor(0x30, 0xb0, 0x30)));
  RegisterIcon(kIconLinkFailed, LinkIcon(QColor(0xd0, 0x30, 0x30)));
}

}  // namespace resources
