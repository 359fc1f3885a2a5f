/*
 * A multi-line edit whose limit applies while above 0, and whose textChanged notifications stop
 * while quiet is nonzero.
 */
#pragma once
#include <QPlainTextEdit>
#include <QString>

namespace platform::detail {

class MultiEditWidget : public QPlainTextEdit {
 public:
  explicit MultiEditWidget(QWidget* parent);
  void SetTextFromCode(const QString& text);
  int limit = 0;
  int quiet = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace platform::detail
