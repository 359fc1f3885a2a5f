#include "platform/appearance.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include "platform/control_access.h"
#include "platform/control_widgets.h"
#include "platform/icons.h"

namespace platform {

using detail::WithControl;

void SetDlgItemIcon(HWND dialog, int id, int icon) {
  RunOnGuiThread([&] {
    QWidget* w = detail::ControlWidget(dialog, id);
    if (auto* i = dynamic_cast<detail::IconWidget*>(w)) i->SetIcon(icon);
    if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setIcon(icon ? LoadIcon(icon) : QIcon());
  });
}

void SetWindowIcon(HWND hwnd, int icon) {
  RunOnGuiThread([&] {
    if (QWidget* w = detail::WidgetOf(hwnd)) w->setWindowIcon(LoadIcon(icon));
  });
}

namespace {

// Tooltips guess rich text; escaping keeps the text as it is.
QString ToolTipOf(std::string_view text) {
  const QString plain = detail::ToQString(text);
  return plain.isEmpty() ? QString() : QStringLiteral("<p style='white-space:pre'>") + plain.toHtmlEscaped() + "</p>";
}

}  // namespace

void SetDlgItemToolTip(HWND dialog, int id, std::string_view text) {
  WithControl<QWidget>(dialog, id, [&](QWidget* w) {
    if (detail::IsHeld(w))
      w->setProperty(detail::kOwnToolTip, ToolTipOf(text));
    else
      w->setToolTip(ToolTipOf(text));
  });
}

void HoldDlgItemDisabled(HWND dialog, int id, std::string_view why) {
  WithControl<QWidget>(dialog, id, [&](QWidget* w) {
    if (!detail::IsHeld(w)) {
      w->setProperty(detail::kAskedEnabled, !w->testAttribute(Qt::WA_ForceDisabled));
      w->setProperty(detail::kOwnToolTip, w->toolTip());
      w->setProperty(detail::kHeldDisabled, true);
      w->setEnabled(false);
    }
    w->setToolTip(ToolTipOf(why));
  });
}

bool IsDlgItemHeld(HWND dialog, int id) {
  return WithControl<QWidget>(dialog, id, false, [](QWidget* w) { return detail::IsHeld(w); });
}

void ReleaseDlgItem(HWND dialog, int id) {
  WithControl<QWidget>(dialog, id, [&](QWidget* w) {
    if (!detail::IsHeld(w)) return;
    w->setProperty(detail::kHeldDisabled, false);
    w->setEnabled(w->property(detail::kAskedEnabled).toBool());
    w->setToolTip(w->property(detail::kOwnToolTip).toString());
  });
}

namespace {

// The colour SetDlgItemTextColor gave the control last, while it has it.
constexpr char kTextColor[] = "qvTextColor";

}  // namespace

void SetDlgItemTextColor(HWND dialog, int id, COLORREF color) {
  WithControl<QWidget>(dialog, id, [&](QWidget* w) {
    // A lamp told its colour again costs nothing (a palette is copied and
    // compared role by role when it is set).
    const QVariant given = w->property(kTextColor);
    if (given.isValid() && given.toUInt() == color) return;
    w->setProperty(kTextColor, static_cast<unsigned>(color));
    QPalette p = w->palette();
    const QColor c(GetRValue(color), GetGValue(color), GetBValue(color));
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
  });
}

void ResetDlgItemTextColor(HWND dialog, int id) {
  WithControl<QWidget>(dialog, id, [](QWidget* w) {
    w->setProperty(kTextColor, QVariant());
    w->setPalette(QPalette());  // an empty palette inherits again
  });
}

void SetDlgItemBold(HWND dialog, int id, bool bold) {
  WithControl<QWidget>(dialog, id, [&](QWidget* w) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
  });
}

namespace {

// The largest pixel size (1 when none) whose line still fits the cell
// height. Tried first at the size the widgets' font has for a line of that
// height, so that two sizes are loaded where the fonts are alike rather
// than every size down from the height.
int FittingPixelSize(QFont f, int height) {
  const auto fits = [&](int size) {
    f.setPixelSize(size);
    return QFontMetrics(f).height() <= height;
  };
  const QFont common = QApplication::font();
  const int lineHeight = std::max(1, QFontMetrics(common).height());
  int size = std::clamp(height * QFontInfo(common).pixelSize() / lineHeight, 1, height);
  if (size > 1 && !fits(size)) {
    do --size;
    while (size > 1 && !fits(size));
    return size;
  }
  while (size < height && fits(size + 1)) ++size;
  return size;
}

}  // namespace

void SetDlgItemFont(HWND dialog, int id, std::string_view face, int height, bool bold, bool underline) {
  WithControl<QWidget>(dialog, id, [&](QWidget* w) {
    QFont f = w->font();
    f.setFamily(detail::ToQString(face));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    f.setUnderline(underline);
    if (height < 0) f.setPixelSize(-height);
    if (height > 0) {
      // Each font size tried loads a font, so the answer is kept.
      static QHash<QString, int> fitting;
      const QString key = f.key() + QChar(0) + QString::number(height);
      auto known = fitting.constFind(key);
      if (known == fitting.constEnd()) known = fitting.insert(key, FittingPixelSize(f, height));
      f.setPixelSize(*known);
    }
    w->setFont(f);
  });
}

void SetDlgItemPaint(HWND dialog, int id, std::function<void(QPainter&, const QRect&)> paint) {
  WithControl<detail::CanvasWidget>(dialog, id, [&](detail::CanvasWidget* c) {
    c->paint = std::move(paint);
    c->update();
  });
}

}  // namespace platform
