// The program's icons, each drawn the first time it is loaded: the program,
// save and delete buttons, the lock of a password-protected controller, the
// three link states, the melody test, the edge faces of the inputs and the
// input lamps of the diagnostics.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <vector>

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

const QColor kInk(0x1f, 0x5f, 0xa8);  // an edge that is chosen
const QColor kArrow(0xd0, 0x30, 0x30);
const QColor kPale(0xa8, 0xa8, 0xa8);  // an edge that is not
const QColor kLit(0x30, 0xc0, 0x30);
const QColor kUnlit(0x70, 0x70, 0x70);

// An arrow head at tip, pointing up or down.
void ArrowHead(QPainter& p, QPointF tip, bool up, const QColor& color) {
  const double dy = up ? 6 : -6;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip.x() - 4.5, tip.y() + dy);
  head.lineTo(tip.x() + 4.5, tip.y() + dy);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(head);
}

// A signal line through the given points; the edges at the x of `edges`
// carry arrows, red when the edge is chosen, pale like the line when not.
QIcon EdgeIcon(const std::vector<QPointF>& line, const std::vector<double>& edges, bool rising, bool chosen) {
  return Draw([=](QPainter& p) {
    p.setPen(QPen(chosen ? kInk : kPale, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line.data(), static_cast<int>(line.size()));
    for (double x : edges) ArrowHead(p, QPointF(x, rising ? 7 : 25), rising, chosen ? kArrow : kPale);
  });
}

// Discrete mode: one step up (rising) or down (falling).
QIcon StepIcon(bool rising, bool chosen) {
  const double low = 24, high = 8;
  const double from = rising ? low : high, to = rising ? high : low;
  return EdgeIcon({{3, from}, {16, from}, {16, to}, {29, to}}, {16}, rising, chosen);
}

// Pulse-detector mode: a train of two pulses, arrows on their rising or falling edges.
QIcon PulseIcon(bool rising, bool chosen) {
  const double low = 24, high = 8;
  const std::vector<QPointF> train = {{2, low},  {7, low},   {7, high},  {13, high}, {13, low},
                                      {19, low}, {19, high}, {25, high}, {25, low},  {30, low}};
  return EdgeIcon(train, rising ? std::vector<double>{7, 19} : std::vector<double>{13, 25}, rising, chosen);
}

// A round lamp, lit or not, with its sign drawn on it.
QIcon LampIcon(const QColor& fill, const std::function<void(QPainter&)>& sign) {
  return Draw([=](QPainter& p) {
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    if (sign) sign(p);
  });
}

void PulseSign(QPainter& p) {
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  const QPointF train[] = {{7, 20},  {10, 20}, {10, 12}, {14, 12}, {14, 20},
                           {18, 20}, {18, 12}, {22, 12}, {22, 20}, {25, 20}};
  p.drawPolyline(train, 10);
}

void FlatSign(QPainter& p) {
  p.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 2));
  p.drawLine(QPointF(8, 16), QPointF(24, 16));
}

// A switch between two contacts: closed (blade on both) or open (blade lifted).
void SwitchSign(QPainter& p, bool closed, const QColor& color) {
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 19), QPointF(10, 19));
  p.drawLine(QPointF(22, 19), QPointF(26, 19));
  p.drawLine(QPointF(10, 19), closed ? QPointF(22, 19) : QPointF(21, 11));
  p.setBrush(color);
  p.drawEllipse(QPointF(10, 19), 1.5, 1.5);
  p.drawEllipse(QPointF(22, 19), 1.5, 1.5);
}

// The program's icon on the 32-pixel grid.
void PaintProgramIcon(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x5f, 0xa8));
  p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(8, 8, 16, 16));
  p.drawLine(QPointF(19, 19), QPointF(25, 25));
}

}  // namespace

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / double(kSize), size / double(kSize));
  PaintProgramIcon(p);
  p.end();
  return image;
}

void RegisterProgramIcons() {
  using platform::RegisterIconMaker;
  RegisterIconMaker(kIconProgram, [] { return Draw(PaintProgramIcon); });
  RegisterIconMaker(kIconSave, [] {
    return Draw([](QPainter& p) {
      p.setPen(QPen(QColor(0x20, 0x30, 0x60), 2));
      p.setBrush(QColor(0x3a, 0x6e, 0xc0));
      p.drawRect(QRectF(5, 5, 22, 22));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(10, 5, 12, 8));
      p.drawRect(QRectF(9, 18, 14, 9));
    });
  });
  RegisterIconMaker(kIconDelete, [] {
    return Draw([](QPainter& p) {
      p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(8, 8), QPointF(24, 24));
      p.drawLine(QPointF(24, 8), QPointF(8, 24));
    });
  });
  RegisterIconMaker(kIconLock, [] {
    return Draw([](QPainter& p) {
      p.setPen(QPen(QColor(0x60, 0x50, 0x10), 3));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(10, 4, 12, 14), 0, 180 * 16);
      p.setPen(QPen(QColor(0x60, 0x50, 0x10), 2));
      p.setBrush(QColor(0xe0, 0xb0, 0x20));
      p.drawRect(QRectF(7, 13, 18, 15));
    });
  });
  RegisterIconMaker(kIconMelodyTest, [] {
    return Draw([](QPainter& p) {
      QPainterPath speaker;  // a speaker with its sound
      speaker.moveTo(4, 12);
      speaker.lineTo(10, 12);
      speaker.lineTo(17, 5);
      speaker.lineTo(17, 27);
      speaker.lineTo(10, 20);
      speaker.lineTo(4, 20);
      speaker.closeSubpath();
      p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1.5));
      p.setBrush(QColor(0x3a, 0x6e, 0xc0));
      p.drawPath(speaker);
      p.setPen(QPen(QColor(0x20, 0x30, 0x60), 2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(13, 10, 10, 12), -50 * 16, 100 * 16);
      p.drawArc(QRectF(13, 5, 16, 22), -50 * 16, 100 * 16);
    });
  });
  RegisterIconMaker(kIconRisingOn, [] { return StepIcon(true, true); });
  RegisterIconMaker(kIconRisingOff, [] { return StepIcon(true, false); });
  RegisterIconMaker(kIconFallingOn, [] { return StepIcon(false, true); });
  RegisterIconMaker(kIconFallingOff, [] { return StepIcon(false, false); });
  RegisterIconMaker(kIconPulseRisingOn, [] { return PulseIcon(true, true); });
  RegisterIconMaker(kIconPulseRisingOff, [] { return PulseIcon(true, false); });
  RegisterIconMaker(kIconPulseFallingOn, [] { return PulseIcon(false, true); });
  RegisterIconMaker(kIconPulseFallingOff, [] { return PulseIcon(false, false); });
  RegisterIconMaker(kIconEdgeNone, [] { return EdgeIcon({{3, 24}, {29, 24}}, {}, true, false); });
  RegisterIconMaker(kIconLampNoData, [] { return LampIcon(Qt::transparent, nullptr); });
  RegisterIconMaker(kIconLampPulseOn, [] { return LampIcon(kLit, PulseSign); });
  RegisterIconMaker(kIconLampPulseOff, [] { return LampIcon(kUnlit, FlatSign); });
  RegisterIconMaker(kIconLampSwitchOn,
                    [] { return LampIcon(kLit, [](QPainter& p) { SwitchSign(p, true, Qt::white); }); });
  RegisterIconMaker(kIconLampSwitchOff, [] {
    return LampIcon(kUnlit, [](QPainter& p) { SwitchSign(p, false, QColor(0xd8, 0xd8, 0xd8)); });
  });
  RegisterIconMaker(kIconLinkIdle, [] { return LinkIcon(QColor(0xb0, 0xb0, 0xb0)); });
  RegisterIconMaker(kIconLinkAnswered, [] { return LinkIcon(QColor(0x30, 0xb0, 0x30)); });
  RegisterIconMaker(kIconLinkFailed, [] { return LinkIcon(QColor(0xd0, 0x30, 0x30)); });
}

}  // namespace resources
