// Enabled means carried: on every wire layout, every enabled control of every
// page of the model's tab set that holds a value takes one change a user
// could make, the main dialog writes, and the parts the controller receives
// must differ from those of the unchanged write, or the write is refused
// with that page's error. A control whose edit goes nowhere fails the test.
// Carried means reachable as well: no control that is disabled while its
// field is carried may be opened only by a control the layout does not carry.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "emulator/random_profile.h"
#include "main_dialog_fixture.h"
#include "pages/page.h"
#include "pages/page_factory.h"
#include "pages/st_events_page.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/window_registry.h"
#include "resources/st_pages_dialogs.h"
#include "wire_layouts.h"

namespace qv::test {
namespace {

using namespace platform;

// The profiles the controller holds in turn: a control that the first
// leaves disabled may be enabled by the second.
constexpr uint32_t kSeeds[] = {7, 1001};
constexpr const char* kPageError = "Профиль заполнен неверно! Ошибка:";
constexpr int kReadAttempts = 3;

// Controls that hold a value but none of the profile's, each with its reason.
struct Exception {
  int page;         // dialog id
  int first, last;  // control ids
  const char* reason;
};
const Exception kExceptions[] = {
    // The id edit names the controller whose ST names the write keeps; the
    // id itself changes only through its own command.
    {132, 1026, 1026, "controller id, not a profile field"},
    {191, 1026, 1026, "controller id, not a profile field"},
    {214, 1026, 1026, "controller id, not a profile field"},
    // The names of time events, parameter events, parameters and phones.
    {217, 1040, 1055, "ST names, kept by the names store"},
    {221, 1040, 1071, "ST names, kept by the names store"},
    {224, 1040, 1055, "ST names, kept by the names store"},
    {226, 1040, 1047, "ST names, kept by the names store"},
};

bool Excepted(int page, int control) {
  for (const Exception& e : kExceptions)
    if (e.page == page && control >= e.first && control <= e.last) return true;
  return false;
}

QWidget* Widget(HWND dialog, int id) { return detail::WidgetOf(GetDlgItem(dialog, id)); }

// Shown inside its page (the page itself may be a hidden tab).
bool Shown(QWidget* w, QWidget* page) {
  for (QWidget* p = w; p && p != page; p = p->parentWidget())
    if (p->isHidden()) return false;
  return true;
}

// Shown and enabled inside its page.
bool Usable(QWidget* w, QWidget* page) { return Shown(w, page) && w->isEnabled(); }

// One change of a control; false when this one cannot be made.
using Change = std::function<bool(QWidget*)>;

std::vector<std::string> EditTexts(const std::string& text, const ControlTemplate& c) {
  std::vector<std::string> out;
  const size_t digit = text.find_last_of("0123456789");
  if (digit != std::string::npos) {
    std::string t = text;
    t[digit] = t[digit] == '9' ? '8' : static_cast<char>(t[digit] + 1);
    out.push_back(t);
  }
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() < 10) {
    const long long n = std::stoll(text);
    out.push_back(std::to_string(n >= 4 ? n / 2 : n + 5));
  }
  const unsigned char last = text.empty() ? 0 : static_cast<unsigned char>(text.back());
  if (last >= 'A' && last < 0x80 && digit != text.size() - 1) {
    std::string t = text;
    t.back() = last == 'a' ? 'b' : 'a';
    out.push_back(t);
  }
  out.push_back("123");
  out.push_back("5");
  std::vector<std::string> fit;
  for (const std::string& t : out) {
    if (t == text) continue;
    if (c.limit > 0 && static_cast<int>(t.size()) > c.limit) continue;
    if ((c.flags & style::Number) && t.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!c.allowed.empty() && t.find_first_not_of(c.allowed) != std::string::npos) continue;
    fit.push_back(t);
  }
  return fit;
}

QString ButtonState(QAbstractButton* b) {
  if (auto* check = dynamic_cast<QCheckBox*>(b)) return QString::number(check->checkState());
  return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The changes a user could make to the control, to be tried in turn.
std::vector<Change> ChangesOf(const ControlTemplate& c, QWidget* w, HWND dialog) {
  std::vector<Change> changes;
  switch (c.kind) {
    case ControlKind::Check:
    case ControlKind::Radio:
      // A box that a click leaves as it was (always ticked, fixed) takes no change.
      changes.push_back([](QWidget* x) {
        auto* box = static_cast<QAbstractButton*>(x);
        const QString before = ButtonState(box);
        box->click();
        return ButtonState(box) != before;
      });
      break;
    case ControlKind::Combo: {
      auto* combo = static_cast<QComboBox*>(w);
      const int count = combo->count();
      const int now = combo->currentIndex();
      for (int step = 1; step <= 3 && step < count + (now < 0 ? 1 : 0); ++step) {
        const int index = ((now < 0 ? -1 : now) + step) % count;
        changes.push_back([index](QWidget* x) {
          auto* cb = static_cast<QComboBox*>(x);
          cb->setCurrentIndex(index);
          emit cb->activated(index);
          return true;
        });
      }
      break;
    }
    case ControlKind::Slider:
      for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left})
        changes.push_back([key](QWidget* x) {
          auto* s = static_cast<QSlider*>(x);
          const int before = s->value();
          QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
          QApplication::sendEvent(s, &press);
          return s->value() != before;
        });
      break;
    case ControlKind::Edit:
      if (c.flags & style::ReadOnly) break;
      for (const std::string& text : EditTexts(GetDlgItemText(dialog, c.id), c))
        changes.push_back([dialog, id = c.id, text](QWidget*) {
          SetDlgItemText(dialog, id, text);
          return true;
        });
      break;
    case ControlKind::IpAddress:
      for (int delta : {1, -1})
        changes.push_back([delta](QWidget* x) {
          QList<QLineEdit*> fields = x->findChildren<QLineEdit*>();
          if (fields.size() != 4) return false;
          QLineEdit* last = fields.back();
          const int now = last->text().toInt();
          const int next = now + delta < 0 || now + delta > 255 ? now - delta : now + delta;
          last->setText(QString::number(next));
          emit last->textEdited(last->text());
          return true;
        });
      break;
    case ControlKind::TimePicker:
      for (int seconds : {60, -60, 1})
        changes.push_back([seconds](QWidget* x) {
          auto* t = static_cast<QDateTimeEdit*>(x);
          t->setDateTime(t->dateTime().addSecs(seconds));
          return true;
        });
      break;
    default: break;
  }
  return changes;
}

bool HoldsValue(ControlKind kind) {
  switch (kind) {
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::Combo:
    case ControlKind::Slider:
    case ControlKind::Edit:
    case ControlKind::IpAddress:
    case ControlKind::TimePicker:
    case ControlKind::List: return true;
    default: return false;
  }
}

// One line each, for a failure's message.
template <class Names>
std::string Lines(const Names& names) {
  std::string text;
  for (const std::string& n : names) text += "\n  " + n;
  return text;
}

std::string NameOf(int page, const ControlTemplate& c) {
  return std::to_string(page) + "/" + std::to_string(c.id) + (c.text.empty() ? "" : " \"" + c.text + "\"");
}

// A page of the tab set, or a sub-page of one, and the tab page it is on.
struct SweptPage {
  CQvPage* page;
  int tabPage;
};

class EveryEnabledControl : public MainDialogFixture, public ::testing::WithParamInterface<WireLayout> {
 protected:
  CQuorvelRSetupDlg& StartOn(const WireLayout& layout) {
    Controller(LayoutController(layout));
    return StartOnModel(layout.type);
  }

  // The controller holds the seeded profile again and the pages show it. A
  // read that a loaded machine let time out leaves the pages as the last
  // change made them, so that the next change could undo it unseen: it is
  // tried again, and one that never answers fails here.
  void ReadHeld(CQuorvelRSetupDlg& dlg) {
    port_->With([&](emu::ControllerEmulator& e) { e.LoadProfile(held_); });
    std::string box;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
      const size_t before = boxes_.Texts().size();
      dlg.OnBnClickedReadProfile();
      const std::vector<std::string> texts = boxes_.Texts();
      if (texts.size() == before) return;
      box = texts.back();
    }
    FAIL() << "the held profile was not read: " << box;
  }

  enum class Outcome { Changed, Same, RefusedHere, Failed };

  // Writes; what the controller received against the unchanged write
  // (before it, any parts count as changed).
  Outcome Write(CQuorvelRSetupDlg& dlg, int tabPage, std::string& box) {
    const size_t before = boxes_.Texts().size();
    dlg.OnBnClickedWriteProfile();
    const std::vector<std::string> texts = boxes_.Texts();
    box = texts.size() > before ? texts.back() : std::string("no box");
    if (box.rfind(kPageError, 0) == 0)
      return dlg.TabHost().CurrentPage() == dlg.TabHost().ShownWindowOf(tabPage) ? Outcome::RefusedHere
                                                                                 : Outcome::Failed;
    if (box != kWriteOkText) return Outcome::Failed;
    return Parts() != unchanged_ ? Outcome::Changed : Outcome::Same;
  }

  std::vector<uint8_t> Parts() {
    std::vector<uint8_t> parts = WrittenPart(1);
    const std::vector<uint8_t> part2 = WrittenPart(2);
    parts.insert(parts.end(), part2.begin(), part2.end());
    return parts;
  }

  static std::vector<SweptPage> PagesOf(const CQVTabCtrl& host) {
    std::vector<SweptPage> pages;
    for (int id : host.TabPages()) {
      CQvPage* page = host.PageOf(id);
      if (auto* states = dynamic_cast<CQVSTTab_States*>(page)) {
        pages.push_back({states->TimeEvents(), id});
        pages.push_back({states->ParamEvents(), id});
      } else {
        pages.push_back({page, id});
      }
    }
    return pages;
  }

  // Every control of every page that the held profile of seed leaves
  // enabled, but those an earlier sweep tried.
  void Sweep(CQuorvelRSetupDlg& dlg, uint32_t seed) {
    port_->With([&](emu::ControllerEmulator& e) { held_ = emu::RandomProfile(e.ProfileType(), e.Config().fw, seed); });
    ASSERT_NO_FATAL_FAILURE(ReadHeld(dlg));
    std::string box;
    unchanged_.clear();
    ASSERT_EQ(Write(dlg, 0, box), Outcome::Changed) << "the unchanged write of seed " << seed << ": " << box;
    unchanged_ = Parts();
    bool fresh = true;  // the pages show what an unchanged write gives back
    for (const SweptPage& swept : PagesOf(dlg.TabHost())) {
      ASSERT_NE(swept.page, nullptr);
      const HWND dialog = swept.page->GetSafeHwnd();
      QWidget* pageWidget = detail::WidgetOf(dialog);
      const DialogTemplate* tpl = FindPageTemplate(swept.page->DialogId());
      ASSERT_NE(tpl, nullptr) << swept.page->DialogId();
      for (const ControlTemplate* c : ControlsOf(*tpl)) {
        if (!HoldsValue(c->kind) || Excepted(swept.page->DialogId(), c->id)) continue;
        const std::string name = NameOf(swept.page->DialogId(), *c);
        if (tried_.count(name)) continue;
        // Each control starts from the pages as the held profile shows them;
        // a change the controller does not see is the start of the next
        // change of the same control, one the page refused is undone first.
        bool changed = false, unseen = false, refused = false;
        for (size_t k = 0; !changed; ++k) {
          if ((k == 0 && !fresh) || refused) {
            ASSERT_NO_FATAL_FAILURE(ReadHeld(dlg));
          }
          fresh = true;
          refused = false;
          QWidget* w = Widget(dialog, c->id);
          if (!w || !Usable(w, pageWidget)) break;
          ASSERT_NE(c->kind, ControlKind::List) << name << ": no change of a list cell is known here";
          const std::vector<Change> changes = ChangesOf(*c, w, dialog);
          if (k >= changes.size()) break;
          if (!changes[k](w)) continue;
          fresh = false;
          tried_.insert(name);
          const Outcome outcome = Write(dlg, swept.tabPage, box);
          if (outcome == Outcome::Failed) {
            failed_.push_back(name + ": " + box);
            break;
          }
          changed = outcome == Outcome::Changed;
          unseen = unseen || outcome == Outcome::Same;
          refused = outcome == Outcome::RefusedHere;
        }
        // Refusing every change is the page's right; taking one and sending
        // nothing of it is the fault.
        if (unseen && !changed) nowhere_.push_back(name);
      }
    }
  }

  QVDRV_Profile_t held_{};
  std::vector<uint8_t> unchanged_;  // the parts of the unchanged write
  std::set<std::string> tried_;     // controls that took a change
  std::vector<std::string> nowhere_, failed_;
};

TEST_P(EveryEnabledControl, ChangesWhatTheControllerReceives) {
  CQuorvelRSetupDlg& dlg = StartOn(GetParam());
  // One hand-over for the whole sweep: the exchanges inside it wait for no poll.
  dlg.StopPresencePoll();
  for (uint32_t seed : kSeeds) Sweep(dlg, seed);
  dlg.StartPresencePoll();
  EXPECT_TRUE(nowhere_.empty()) << nowhere_.size()
                                << " enabled controls whose change the controller never receives:" << Lines(nowhere_);
  EXPECT_TRUE(failed_.empty()) << "writes that neither succeeded nor were refused by their page:" << Lines(failed_);
  EXPECT_FALSE(tried_.empty());
}

// Each control held disabled as not carried is let go for one change a user
// could make at a time; a disabled control whose field is carried that this
// change opens was locked behind the uncarried one. Then all of a page's
// uncarried controls are let go together and changed in turn, twice round,
// for a carried control that two of them lock together.
class CarriedReachable : public EveryEnabledControl {
 protected:
  void Probe(CQuorvelRSetupDlg& dlg, uint32_t seed) {
    port_->With([&](emu::ControllerEmulator& e) { held_ = emu::RandomProfile(e.ProfileType(), e.Config().fw, seed); });
    ASSERT_NO_FATAL_FAILURE(ReadHeld(dlg));
    bool fresh = true;
    for (const SweptPage& swept : PagesOf(dlg.TabHost())) {
      ASSERT_NE(swept.page, nullptr);
      const int pageId = swept.page->DialogId();
      const HWND dialog = swept.page->GetSafeHwnd();
      QWidget* pageWidget = detail::WidgetOf(dialog);
      const DialogTemplate* tpl = FindPageTemplate(pageId);
      ASSERT_NE(tpl, nullptr) << pageId;
      std::vector<const ControlTemplate*> uncarried, locked;
      for (const ControlTemplate* c : ControlsOf(*tpl)) {
        if (!HoldsValue(c->kind) && c->kind != ControlKind::Icon) continue;
        QWidget* w = Widget(dialog, c->id);
        if (!w) continue;
        if (IsDlgItemHeld(dialog, c->id))
          uncarried.push_back(c);
        else if (!Excepted(pageId, c->id) && Shown(w, pageWidget) && !w->isEnabled())
          locked.push_back(c);
      }
      if (locked.empty()) continue;
      std::set<int> opened;
      // After a change of u: the locked controls it opened.
      const auto seeOpened = [&](const ControlTemplate& u, const char* how) {
        for (const ControlTemplate* l : locked)
          if (!opened.count(l->id) && Usable(Widget(dialog, l->id), pageWidget)) {
            opened.insert(l->id);
            behind_.insert(NameOf(pageId, *l) + " behind " + NameOf(pageId, u) + how);
          }
      };
      for (const ControlTemplate* u : uncarried) {
        for (size_t k = 0;; ++k) {
          if (!fresh) {
            ASSERT_NO_FATAL_FAILURE(ReadHeld(dlg));
          }
          fresh = true;
          QWidget* w = Widget(dialog, u->id);
          ReleaseDlgItem(dialog, u->id);
          // One the page itself keeps disabled opens nothing by its state.
          const std::vector<Change> changes = Usable(w, pageWidget) ? ChangesOf(*u, w, dialog) : std::vector<Change>{};
          const bool tried = k < changes.size();
          if (tried) {
            fresh = false;
            if (changes[k](w)) seeOpened(*u, "");
          }
          HoldDlgItemDisabled(dialog, u->id, resources::kNotKeptByControllerTip);
          if (!tried) break;
        }
      }
      if (uncarried.size() < 2) continue;
      if (!fresh) {
        ASSERT_NO_FATAL_FAILURE(ReadHeld(dlg));
      }
      fresh = false;
      for (const ControlTemplate* u : uncarried) ReleaseDlgItem(dialog, u->id);
      for (int round = 0; round < 2; ++round)
        for (const ControlTemplate* u : uncarried) {
          QWidget* w = Widget(dialog, u->id);
          if (!Usable(w, pageWidget)) continue;
          const std::vector<Change> changes = ChangesOf(*u, w, dialog);
          for (const Change& change : changes)
            if (change(w)) seeOpened(*u, " with others changed before");
        }
      for (const ControlTemplate* u : uncarried) HoldDlgItemDisabled(dialog, u->id, resources::kNotKeptByControllerTip);
    }
  }

  std::set<std::string> behind_;  // carried controls locked behind uncarried ones
};

TEST_P(CarriedReachable, NoCarriedControlIsLockedBehindAnUncarriedOne) {
  CQuorvelRSetupDlg& dlg = StartOn(GetParam());
  dlg.StopPresencePoll();
  for (uint32_t seed : kSeeds) Probe(dlg, seed);
  dlg.StartPresencePoll();
  EXPECT_TRUE(behind_.empty()) << behind_.size()
                               << " disabled controls whose field is carried, opened only by an uncarried control:"
                               << Lines(behind_);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, CarriedReachable, ::testing::ValuesIn(kWireLayouts),
                         [](const ::testing::TestParamInfo<WireLayout>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EveryLayout, EveryEnabledControl, ::testing::ValuesIn(kWireLayouts),
                         [](const ::testing::TestParamInfo<WireLayout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
