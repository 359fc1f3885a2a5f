// What the recording and SMS page tests share: the page fixture with the
// program's icons, the edge icon a static shows, a press on a control as the
// user makes it, and seeded profiles.
#pragma once
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "engine/profile_phone.h"
#include "page_fixture.h"
#include "platform/icons.h"
#include "resources/main_resources.h"
#include "template_checks.h"

namespace pages_test {

inline constexpr int kEdgeIcons[] = {164, 165, 166, 167, 168, 169, 171, 172};

// The edge icons by name, as the tests of the edge pages compare them.
using resources::kIconFallingOff;
using resources::kIconFallingOn;
using resources::kIconPulseFallingOff;
using resources::kIconPulseFallingOn;
using resources::kIconPulseRisingOff;
using resources::kIconPulseRisingOn;
using resources::kIconRisingOff;
using resources::kIconRisingOn;

// Every byte from the seed but for what the wire cannot carry; ExtMarker as
// given (0 or valid).
inline QVDRV_Profile_t RandomProfile(uint32_t seed, uint32_t marker) {
  QVDRV_Profile_t p = RawProfile(seed);
  p.ExtMarker = marker;
  return p;
}

template <class P>
class EdgePageTest : public PageTest<P> {
 public:
  void SetUp() override {
    platform::EnsureApplication();
    resources::RegisterProgramIcons();
    PageTest<P>::SetUp();
  }

  // The edge icon (164..172) the icon static shows; 0 for none.
  int IconOf(int id) const {
    return platform::RunOnGuiThread([&] {
      auto* label = dynamic_cast<QLabel*>(platform::detail::WidgetOf(platform::GetDlgItem(this->h, id)));
      if (!label) return -1;
      const QImage shown = label->pixmap().toImage();
      for (int icon : kEdgeIcons)
        if (!shown.isNull() && shown == platform::LoadIcon(icon).pixmap(32, 32).toImage()) return icon;
      return 0;
    });
  }

  // A left press and release on the control's widget.
  void Press(int id) {
    platform::RunOnGuiThread([&] {
      QWidget* w = platform::detail::WidgetOf(platform::GetDlgItem(this->h, id));
      ASSERT_NE(w, nullptr) << id;
      const QPointF at(2, 2);
      QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(w, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QCoreApplication::sendEvent(w, &release);
    });
  }

  // A click on a box or radio as the user makes it (the box toggles itself).
  void UserClick(int id) {
    platform::RunOnGuiThread([&] {
      auto* button = dynamic_cast<QAbstractButton*>(platform::detail::WidgetOf(platform::GetDlgItem(this->h, id)));
      ASSERT_NE(button, nullptr) << id;
      button->click();
    });
  }

  // The plain text of a control's tool tip.
  std::string ToolTip(int id) const {
    return platform::RunOnGuiThread([&] {
      QWidget* w = platform::detail::WidgetOf(platform::GetDlgItem(this->h, id));
      if (!w) return std::string("?");
      QString tip = w->toolTip();
      tip.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
      return tip.toStdString();
    });
  }

  size_t ChangeCount() const {
    size_t n = 0;
    for (const Msg& m : this->Messages()) n += m == kChanged;
    return n;
  }
};

}  // namespace pages_test
