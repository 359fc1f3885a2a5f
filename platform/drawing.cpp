/*
 * Records shapes as plain data and replays them later with a QPainter. The Drawing calls append to
 * shapes_ and paint nothing, SetDlgItemDrawing passes the list to a canvas and requests a repaint,
 * and PaintShapes draws a list in order, so later shapes cover earlier ones. Win32 coordinates and
 * colours are converted to Qt types at painting time.
 */
#include "platform/drawing.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {
namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQColor(const QColor& c) {
  return RGB(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

// RECT excludes its right and bottom edges while QRect counts the last pixel inside: 10 to 20
// gives a width of 10 and a right() of 19.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

Drawing& Drawing::Add(const DrawShape& shape) {
  shapes_.push_back(shape);
  return *this;
}

Drawing& Drawing::FillRect(RECT r, COLORREF color) {
  return Add({.kind = DrawShape::Kind::FillRect, .rect = r, .color = color});
}

Drawing& Drawing::Ellipse(RECT r, COLORREF fill, COLORREF outline) {
  return Add({.kind = DrawShape::Kind::Ellipse, .rect = r, .color = fill, .outline = outline});
}

Drawing& Drawing::Line(POINT from, POINT to, COLORREF color) {
  return Add({.kind = DrawShape::Kind::Line, .from = from, .to = to, .color = color});
}

Drawing& Drawing::SunkenEdge(RECT r) { return Add({.kind = DrawShape::Kind::SunkenEdge, .rect = r}); }

void SetDlgItemDrawing(HWND dialog, int id, const Drawing& drawing) {
  detail::WithControl<detail::CanvasWidget>(dialog, id, [&](detail::CanvasWidget* c) {
    c->drawing = drawing.Shapes();
    c->update();
  });
}

COLORREF GetSysColor(int index) {
  return RunOnGuiThread([index] {
    // Without an application object a default palette answers; an index not listed below gives
    // black.
    const QPalette p = qApp ? QApplication::palette() : QPalette();
    switch (index) {
      case COLOR_BTNFACE: return FromQColor(p.color(QPalette::Button));
      case COLOR_BTNSHADOW: return FromQColor(p.color(QPalette::Dark));
      case COLOR_BTNHIGHLIGHT: return FromQColor(p.color(QPalette::Light));
      case COLOR_WINDOW: return FromQColor(p.color(QPalette::Base));
      case COLOR_WINDOWTEXT: return FromQColor(p.color(QPalette::WindowText));
      default: return COLORREF{0};
    }
  });
}

namespace detail {

void PaintShapes(QPainter& p, const std::vector<DrawShape>& shapes) {
  for (const DrawShape& s : shapes) {
    switch (s.kind) {
      case DrawShape::Kind::FillRect: p.fillRect(ToQRect(s.rect), ToQColor(s.color)); break;
      case DrawShape::Kind::Ellipse: {
        // Pen, brush and antialiasing are undone by restore, so they do not reach the next shape.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ToQColor(s.outline), 1));
        p.setBrush(ToQColor(s.color));
        const QRect r = ToQRect(s.rect);
        // The 1-pixel pen is centred on the path. Insetting by half a pixel keeps it inside: for 0
        // to 10 the path runs from 0.5 to 9.5 and the stroke covers 0 to 10.
        p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        p.restore();
        break;
      }
      case DrawShape::Kind::Line:
        p.save();
        p.setPen(QPen(ToQColor(s.color), 0));
        p.drawLine(QPoint(s.from.x, s.from.y), QPoint(s.to.x, s.to.y));
        p.restore();
        break;
      case DrawShape::Kind::SunkenEdge: {
        const QRect r = ToQRect(s.rect);
        const QPalette& pal = QApplication::palette();
        p.save();
        p.setPen(QPen(pal.color(QPalette::Dark), 0));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QPen(pal.color(QPalette::Light), 0));
        // Drawn after the dark edges, so the two shared corners end up light.
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.restore();
        break;
      }
    }
  }
}

}  // namespace detail
}  // namespace platform
