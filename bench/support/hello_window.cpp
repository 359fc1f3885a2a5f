// A Qt widgets hello world for the start-up benchmark: the floor the
// program's start is measured against. It writes "hello: window shown" on
// standard error when its window is first exposed and runs until ended.
#include <QApplication>
#include <QLabel>

#include "platform/shown_reporter.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::ShownReporter reporter("hello: window shown");
  application.installEventFilter(&reporter);
  QLabel label("Hello");
  label.show();
  return application.exec();
}
