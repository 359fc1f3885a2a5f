/*
 * Checks the dialog templates by building real dialogs from them. One test takes the control
 * gallery, collects the kinds its template names, then creates the dialog and looks each control
 * up by id, comparing the widget behind the handle with the kind the template gave. The other goes
 * through the ids from EveryTemplateId, so it covers the tab pages as well as the dialog table,
 * and creates each one. SCOPED_TRACE puts the control or template id into a failure message, since
 * both tests work in loops.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QTreeWidget>

#include <set>

#include "platform/application.h"
#include "platform/control_widgets.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "resources/dialogs.h"
#include "support/every_template.h"

using namespace platform;

namespace {

// Widgets cannot be made before the application object exists, so it is ensured before each test
// body.
class DialogTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// The Qt widget each kind becomes.
bool HasWidgetOfKind(QWidget* w, ControlKind kind) {
  // Static and Icon both become a QLabel, so this check cannot tell one from the other. A kind
  // without a case gives false, which fails the gallery test until the kind is added here.
  switch (kind) {
    case ControlKind::Static: return dynamic_cast<QLabel*>(w) != nullptr;
    case ControlKind::Edit: return dynamic_cast<QLineEdit*>(w) != nullptr;
    case ControlKind::Combo: return dynamic_cast<QComboBox*>(w) != nullptr;
    case ControlKind::Check: return dynamic_cast<QCheckBox*>(w) != nullptr;
    case ControlKind::Radio: return dynamic_cast<QRadioButton*>(w) != nullptr;
    case ControlKind::Button: return dynamic_cast<QPushButton*>(w) != nullptr;
    case ControlKind::Slider: return dynamic_cast<QSlider*>(w) != nullptr;
    case ControlKind::Group: return dynamic_cast<QGroupBox*>(w) != nullptr;
    case ControlKind::List: return dynamic_cast<QTableView*>(w) != nullptr;
    case ControlKind::Progress: return dynamic_cast<QProgressBar*>(w) != nullptr;
    case ControlKind::TimePicker: return dynamic_cast<QDateTimeEdit*>(w) != nullptr;
    case ControlKind::Icon: return dynamic_cast<QLabel*>(w) != nullptr;
    case ControlKind::Tree: return dynamic_cast<QTreeWidget*>(w) != nullptr;
    case ControlKind::Tab: return dynamic_cast<detail::TabWidget*>(w) != nullptr;
    case ControlKind::IpAddress: return dynamic_cast<detail::IpAddressWidget*>(w) != nullptr;
    default: return false;
  }
}

TEST_F(DialogTemplatesTest, TheGalleryHoldsEveryControlKindAndEachIsFoundById) {
  const DialogTemplate& tpl = resources::ControlGalleryDialog();
  std::set<ControlKind> kinds;
  for (const ControlTemplate* c : ControlsOf(tpl)) kinds.insert(c->kind);
  // Group is not asked of the gallery; if the template has one, the loop below still checks its
  // widget.
  for (ControlKind k :
       {ControlKind::Static, ControlKind::Edit, ControlKind::Combo, ControlKind::Check, ControlKind::Radio,
        ControlKind::Button, ControlKind::Slider, ControlKind::List, ControlKind::Tab, ControlKind::Progress,
        ControlKind::IpAddress, ControlKind::TimePicker, ControlKind::Icon, ControlKind::Tree}) {
    EXPECT_TRUE(kinds.count(k)) << static_cast<int>(k);
  }

  CDialog dialog(tpl);
  ASSERT_TRUE(dialog.Create());
  for (const ControlTemplate* c : ControlsOf(tpl)) {
    SCOPED_TRACE(c->id);
    // The id must work both ways: from the dialog to the control's handle, and from the handle
    // back to the id.
    const HWND h = GetDlgItem(dialog.GetSafeHwnd(), c->id);
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(GetDlgCtrlID(h), c->id);
    EXPECT_TRUE(HasWidgetOfKind(detail::WidgetOf(h), c->kind));
  }
  EXPECT_EQ(GetDlgItemText(dialog.GetSafeHwnd(), 1026), "1234");
  EXPECT_FALSE(IsWindow(GetDlgItem(dialog.GetSafeHwnd(), 4321)));
}

TEST_F(DialogTemplatesTest, EveryTemplateBuildsWithUniqueControlIds) {
  for (int id : qv::test::EveryTemplateId()) {
    SCOPED_TRACE(id);
    const DialogTemplate* tpl = qv::test::TemplateById(id);
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->id, id);
    std::set<int> ids;
    // The insert reports false for an id already in the set. Two controls with one id could not
    // both be reached through GetDlgItem.
    for (const ControlTemplate* c : ControlsOf(*tpl)) EXPECT_TRUE(ids.insert(c->id).second) << c->id;
    CDialog dialog(*tpl);
    EXPECT_TRUE(dialog.Create());
  }
  EXPECT_EQ(resources::FindDialog(-5), nullptr);
}

}  // namespace
