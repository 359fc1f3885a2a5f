// Every top-level window as its user sees it, run modally over the window the
// program opens it from, in each state its code sets and with each page of its
// tabs: every shown control inside the visible area of each of its parents,
// texts, combo items and list headings whole, no blank band in a group,
// nothing drawn over another; the window within 1280x720 and centred on its
// owner.
#include <gtest/gtest.h>

#include <QTabBar>
#include <string>
#include <vector>

#include "devtools/gallery/dialog_gallery.h"
#include "platform/application.h"
#include "platform/control_widgets.h"
#include "support/modal_look.h"
#include "support/seen_whole.h"

namespace qv::test {
namespace {

using namespace platform;
using gallery::DialogGallery;
using gallery::GalleryState;
using gallery::GalleryWindow;

// Each page of each tab control, chosen as a click on its tab chooses it.
void ExpectEveryPageSeenWhole(QWidget* window, const std::string& where) {
  std::vector<detail::TabWidget*> tabs;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (auto* tab = dynamic_cast<detail::TabWidget*>(w)) tabs.push_back(tab);
  }
  if (tabs.empty()) ExpectControlsSeenWhole(window, where);
  for (detail::TabWidget* tab : tabs) {
    QTabBar* bar = tab->bar();
    for (int i = 0; i < bar->count(); ++i) {
      bar->setCurrentIndex(i);
      Settle();
      ExpectControlsSeenWhole(window, where + ", page \"" + bar->tabText(i).toStdString() + "\"");
    }
    bar->setCurrentIndex(0);
  }
}

TEST(DialogsVisibleArea, EveryWindowInEachStateIsSeenWholeAndCentredOnItsOwner) {
  EnsureApplication();
  DialogGallery gallery;
  for (const GalleryWindow& entry : gallery.Windows()) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<CDialog> dialog;
    LookAtModal(
        [&](HWND owner) {
          dialog = entry.make(owner);
          dialog->DoModal();
        },
        [&](CDialog& shown, QWidget* owner) {
          Settle();
          // Where it opens; what the code and the user do next changes no size past the small screen.
          if (!entry.popup) ExpectPlacedOn(shown.GetWidget(), owner, entry.name);
          for (const GalleryState& state : entry.states) {
            if (state.apply) state.apply(shown);
            Settle();
            const std::string where = entry.name + ", " + state.name;
            QWidget* window = shown.GetWidget();
            if (entry.popup) {
              CDialog* popup = entry.popup(shown);
              ASSERT_TRUE(popup && popup->GetWidget() && popup->GetWidget()->isVisible()) << where;
              window = popup->GetWidget();
              ExpectPlacedOn(window, shown.GetWidget(), where);
            } else {
              ExpectFitsTheSmallScreen(window, where);
            }
            ExpectEveryPageSeenWhole(window, where);
          }
        });
    dialog.reset();
  }
}

}  // namespace
}  // namespace qv::test
