// Internal: the place of a web view in a dialog. The widget itself is plain;
// the web view library (platform/webview) puts its view inside, so that only
// the programs that show web pages link the web engine.
#pragma once
#include <QVBoxLayout>
#include <QWidget>

namespace platform::detail {

class WebViewHostWidget : public QWidget {
 public:
  explicit WebViewHostWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  // Puts the view in, filling the host.
  void SetView(QWidget* view) { layout()->addWidget(view); }
};

}  // namespace platform::detail
