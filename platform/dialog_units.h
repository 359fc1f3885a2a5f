#pragma once

class QWidget;

namespace platform::detail {

// Dialog units of a font: a quarter of its average character width, an
// eighth of its height.
struct DialogUnits {
  explicit DialogUnits(const QWidget* w);
  int X(int du) const { return du * char_width / 4; }
  int Y(int du) const { return du * char_height / 8; }
  int char_width;
  int char_height;
};

}  // namespace platform::detail
