#pragma once
#include <QSize>
#include <QWidget>

namespace platform::detail {

// The area under a tab strip: child dialogs put there fill it.
class PageArea : public QWidget {
 public:
  explicit PageArea(QWidget* parent) : QWidget(parent) {}
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void childEvent(QChildEvent* e) override;
  bool event(QEvent* e) override;
};

}  // namespace platform::detail
