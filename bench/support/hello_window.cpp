// A Qt widgets hello world for the start-up benchmark: the floor the
// program's start is measured against. It writes "hello: window shown" on
// standard error when its window is first exposed and runs until ended.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWindow>
#include <cstdio>

namespace {

class ShownReporter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isExposed()) {
        std::fputs("hello: window shown\n", stderr);
        std::fflush(stderr);
        QCoreApplication::instance()->removeEventFilter(this);
      }
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ShownReporter reporter;
  application.installEventFilter(&reporter);
  QLabel label("Hello");
  label.show();
  return application.exec();
}
