/*
 * Tightens the layouts of a finished dialog body and makes its widgets keep their room when
 * hidden. MakeDense works on what exists at the time, so it has to run after the controls are
 * built; widgets added later keep Qt's defaults.
 */
#include "platform/dense_layout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QWidget>

namespace platform::detail {

namespace {

constexpr int kRowGap = 2;
constexpr int kColumnGap = 4;
constexpr int kGroupSide = 6;
constexpr int kGroupTop = 2;
constexpr int kGroupBottom = 4;
constexpr int kOuter = 6;

void Tighten(QLayout* layout) {
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    grid->setVerticalSpacing(kRowGap);
    grid->setHorizontalSpacing(kColumnGap);
  } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    // A box layout has one spacing, whose meaning depends on its direction: a column gap when it
    // runs sideways, a row gap when it runs up or down.
    const bool across = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    box->setSpacing(across ? kColumnGap : kRowGap);
  }
  QWidget* owner = layout->parentWidget();
  // parentWidget() of a nested layout is the widget around the outermost one. This test keeps
  // nested layouts from getting margins of their own, which would add up.
  if (owner && owner->layout() == layout) {
    if (qobject_cast<QGroupBox*>(owner)) {
      layout->setContentsMargins(kGroupSide, kGroupTop, kGroupSide, kGroupBottom);
    } else {
      layout->setContentsMargins(kOuter, kOuter, kOuter, kOuter);
    }
  }
}

}  // namespace

void MakeDense(QWidget* body) {
  if (QLayout* layout = body->layout()) Tighten(layout);
  for (QLayout* layout : body->findChildren<QLayout*>()) Tighten(layout);
  // A control that code hides keeps its room: the window keeps its size and
  // nothing moves, whatever the state shows.
  for (QWidget* w : body->findChildren<QWidget*>()) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
}

}  // namespace platform::detail
