#pragma once
#include <QLabel>
#include <QSize>

namespace platform::detail {

class IconWidget : public QLabel {
 public:
  explicit IconWidget(QWidget* parent);
  void SetIcon(int icon_id);
  // The widget and its image become width x height pixels.
  void SetIconSize(int width, int height);

 private:
  int icon_ = 0;
  QSize size_{32, 32};
};

}  // namespace platform::detail
