// A Qt widgets hello world for the start-up benchmark: the floor the
// program's start is measured against, a dialog with a label, an edit, a
// combo and a button. It writes "hello: window shown" on standard error when
// its window is first exposed, "hello: window idle <ns>" when its window
// thread first waits with nothing to do after that, and runs until ended.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/shown_reporter.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::ShownReporter reporter("hello");
  application.installEventFilter(&reporter);
  QDialog dialog;
  dialog.setWindowTitle("Hello");
  auto* layout = new QHBoxLayout(&dialog);
  layout->addWidget(new QLabel("Hello"));
  layout->addWidget(new QLineEdit("world"));
  auto* combo = new QComboBox;
  combo->addItems({"one", "two", "three"});
  layout->addWidget(combo);
  layout->addWidget(new QPushButton("OK"));
  dialog.show();
  return application.exec();
}
