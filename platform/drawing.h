// What an owner-drawn static shows (lamps, level bars, gauges): shapes in the
// static's client pixels, painted in order on the GUI thread whenever the
// static is painted. Code builds a Drawing on any thread and stores a copy
// with SetDlgItemDrawing; the static then repaints.
//
//   Drawing lamp;
//   lamp.Ellipse({0, 0, 20, 20}, RGB(0, 255, 0), RGB(0, 0, 0));
//   SetDlgItemDrawing(dialog, 1086, lamp);
#pragma once
#include <vector>

#include "platform/win_types.h"

class QPainter;

namespace platform {

struct DrawShape {
  enum class Kind { FillRect, Ellipse, Line, SunkenEdge };
  Kind kind = Kind::FillRect;
  RECT rect{};           // FillRect, Ellipse, SunkenEdge: right and bottom left out, as GDI has it
  POINT from{}, to{};    // Line
  COLORREF color = 0;    // fill, or the line's colour
  COLORREF outline = 0;  // Ellipse: its 1-pixel outline
};

class Drawing {
 public:
  Drawing& FillRect(RECT r, COLORREF color);
  // A circle or ellipse in r, filled, with a 1-pixel outline.
  Drawing& Ellipse(RECT r, COLORREF fill, COLORREF outline);
  // A 1-pixel line from one point to the other, both ends drawn.
  Drawing& Line(POINT from, POINT to, COLORREF color);
  // A sunken 1-pixel border on r: shadow top and left, highlight bottom and right.
  Drawing& SunkenEdge(RECT r);

  const std::vector<DrawShape>& Shapes() const { return shapes_; }

 private:
  Drawing& Add(const DrawShape& shape);

  std::vector<DrawShape> shapes_;
};

// Replaces what the owner-drawn static shows (any thread); an empty Drawing
// shows nothing. The paint handler of SetDlgItemPaint, if any, paints after it.
void SetDlgItemDrawing(HWND dialog, int id, const Drawing& drawing);

// The colours of the current style: COLOR_BTNFACE, COLOR_BTNSHADOW,
// COLOR_BTNHIGHLIGHT, COLOR_WINDOW, COLOR_WINDOWTEXT (black for others).
COLORREF GetSysColor(int index);

namespace detail {
// GUI thread: paints the shapes on p.
void PaintShapes(QPainter& p, const std::vector<DrawShape>& shapes);
}  // namespace detail

}  // namespace platform
