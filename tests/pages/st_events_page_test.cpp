// The ST events page (225) with its sub-pages by time (217) and by
// parameter (224): templates, loads and saves, names, "...", tab switches.
#include <gtest/gtest.h>
#include <QDateTimeEdit>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/st_names_record.h"
#include "engine/profile_st_tables.h"
#include "pages/page_factory.h"
#include "pages/st_events_page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/tab.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "platform/window_registry.h"
#include "raw_profile.h"
#include "resources/st_event_pages.h"
#include "support/user_input.h"
#include "test_pages.h"

namespace pages_test {
namespace {

using namespace qv;
using namespace platform;
using namespace resources;

// A start time has 17 bits: bit 1 of Head is the top one, then two bytes with the high byte first.
// Sixteen bits end at 65535, short of a day. For example 86400 is 0x15180, stored as the Head bit
// set and the bytes 0x51, 0x80.
uint32_t StartOf(const StTimeEvent& e) { return uint32_t(e.Head >> 1 & 1) << 16 | e.Start[0] << 8 | e.Start[1]; }
// Same layout as the start, but its top bit is bit 0 of Head.
uint32_t DurationOf(const StTimeEvent& e) { return uint32_t(e.Head & 1) << 16 | e.Duration[0] << 8 | e.Duration[1]; }
// The kind takes the upper six bits of Head, 0..63, so a stored kind can lie far outside the items
// of the combo.
int KindOf(const StTimeEvent& e) { return e.Head >> 2; }

// The inverse of the three readers above. Kind 1, start 37800 (0x93A8) and duration 60 give Head
// 4, Start 0x93 0xA8, Duration 0x00 0x3C. The kind must stay below 64 and the times below 131072,
// as higher bits are cut off.
void SetTimeEvent(StTimeEvent& e, int kind, uint32_t start, uint32_t duration) {
  e.Head = uint8_t(kind << 2 | (start >> 16 & 1) << 1 | (duration >> 16 & 1));
  e.Start[0] = uint8_t(start >> 8);
  e.Start[1] = uint8_t(start);
  e.Duration[0] = uint8_t(duration >> 8);
  e.Duration[1] = uint8_t(duration);
}

// The seeded profile: every event non-default, time events within a day
// but one whole-day duration.
QVDRV_Profile_t SeededProfile(uint32_t seed) {
  QVDRV_Profile_t p = RawProfile(seed);
  // The fixed seed makes a failure repeatable. The order in which the three random() arguments
  // below are evaluated is up to the compiler, so tests should compare with the profile they got
  // and not with literal values.
  std::mt19937 random(seed + 100);
  for (int i = 0; i < kStEventCount; ++i)
    SetTimeEvent(p.StTimeEvents[i], int(random() % 17), random() % 86400, random() % 86400);
  // A whole day is one second more than the last time a picker can show, 23:59:59. It is there to
  // prove that a save keeps a duration the control cannot hold.
  SetTimeEvent(p.StTimeEvents[6], 4, 3600, 86400);
  return p;
}

// The page lives as a child of a bare host dialog and reports to a recording window in place of
// the main one. Tests load a profile, clear the records, act on the controls of a sub-page, then
// look at the records and at a saved copy.
class StEventsPage : public GuiTest {
 public:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(host_.Create());
    page_ = std::make_unique<CQVSTTab_States>();
    // Needs the host's handle, so the host is created first. Create must also make both sub-pages,
    // which the asserts below check before a test goes through Times() or Params().
    ASSERT_TRUE(page_->Create(host_.GetSafeHwnd()));
    page_->SetNotifyWnd(main_.GetSafeHwnd());
    ASSERT_NE(page_->TimeEvents(), nullptr);
    ASSERT_NE(page_->ParamEvents(), nullptr);
  }
  void TearDown() override {
    // The child window goes before its object and before the host that is its parent.
    page_->DestroyWindow();
    page_.reset();
    host_.DestroyWindow();
  }
  HWND Times() const { return page_->TimeEvents()->GetSafeHwnd(); }
  HWND Params() const { return page_->ParamEvents()->GetSafeHwnd(); }
  // Setting the selection is followed by CBN_SELCHANGE sent to the dialog, because under Win32
  // rules a selection set by program is not announced. Tests that need the silent form call
  // ComboSetCurSel directly.
  static void Choose(HWND dialog, int id, int index) {
    ComboSetCurSel(dialog, id, index);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), HwndToLParam(GetDlgItem(dialog, id)));
  }
  // What the user does in a picker: its widget changes and reports.
  static void Pick(HWND dialog, int id, int h, int m, int s) {
    // Goes to the Qt widget behind the handle so that its own change signal drives the page. Qt
    // raises that signal only if the time really differs, so pick a time other than the one shown.
    // A failed assert here leaves Pick, not the calling test.
    auto* edit = dynamic_cast<QDateTimeEdit*>(detail::WidgetOf(GetDlgItem(dialog, id)));
    ASSERT_NE(edit, nullptr);
    edit->setTime(QTime(h, m, s));
  }
  // What the picker shows, as seconds of the day, 0..86399. It can differ from the stored time,
  // which may be larger.
  static uint32_t Seconds(HWND dialog, int id) {
    const SYSTEMTIME t = DateTimeGetTime(dialog, id);
    return t.wHour * 3600u + t.wMinute * 60u + t.wSecond;
  }
  // Counts since the last main_.Clear(), so the numbers expected in a test add up from step to
  // step.
  size_t Changes() const { return main_.Records(WM_QV_PROFILE_CHANGED).size(); }
  // Takes the profile by value: the page writes over a copy, and the caller's original stays
  // usable as the base for comparison and for further saves.
  QVDRV_Profile_t Saved(QVDRV_Profile_t p) {
    EXPECT_TRUE(page_->SaveToProfile(p));
    return p;
  }

  CDialog host_{tpl::Dialog(9501, "", {}).Size(600, 300)};
  RecordingWindow main_;
  std::unique_ptr<CQVSTTab_States> page_;
};

TEST(StEventsTemplates, HaveTheirSizesAndRowControls) {
  // Addresses are compared, so the factory has to hand out the very template object and not an
  // equal copy.
  EXPECT_EQ(FindPageTemplate(217), &StTimeEventsDialog());
  EXPECT_EQ(FindPageTemplate(224), &StParamEventsDialog());
  EXPECT_EQ(FindPageTemplate(225), &StEventsDialog());
  EXPECT_EQ(StTimeEventsDialog().width, 590);
  EXPECT_EQ(StParamEventsDialog().width, 488);
  EXPECT_EQ(StEventsDialog().width, 440);
  for (const DialogTemplate* t : {&StTimeEventsDialog(), &StParamEventsDialog(), &StEventsDialog()})
    EXPECT_EQ(t->height, 230);
  std::vector<int> ids, expected;
  for (const ControlTemplate* c : ControlsOf(StTimeEventsDialog())) {
    // Controls without a positive id are left out, so the list below holds just those a row can
    // address.
    if (c->id <= 0) continue;
    ids.push_back(c->id);
    if (c->kind == ControlKind::TimePicker) {
      EXPECT_TRUE(c->flags & style::AlignRight);
    }
  }
  for (int r = 0; r < 16; ++r)
    expected.insert(expected.end(),
                    {StTimeKindCombo(r), StTimeStartPicker(r), StTimeDurationPicker(r), StTimeNameEdit(r)});
  EXPECT_EQ(ids, expected);
  // The expected list above is built with the same id functions the page uses. These two literals
  // pin the actual numbers, so a shifted formula is noticed.
  EXPECT_EQ(StTimeStartPicker(15), 1332);
  EXPECT_EQ(StTimeDurationPicker(15), 1333);
  ids.clear();
  expected.clear();
  for (const ControlTemplate* c : ControlsOf(StParamEventsDialog()))
    if (c->id > 0) ids.push_back(c->id);
  for (const StParamEventRowIds& r : kStParamEventRowIds)
    expected.insert(expected.end(), {r.param, r.button, r.condition, r.value, r.hysteresis, r.name});
  EXPECT_EQ(ids, expected);
}

TEST_F(StEventsPage, SubPagesSitInTheirFramesAndTheTabSwitchesThem) {
  ASSERT_EQ(TabGetItemCount(page_->GetSafeHwnd(), kStEventsTab), 2);
  EXPECT_EQ(TabGetItemText(page_->GetSafeHwnd(), kStEventsTab, 0), "По времени");
  EXPECT_EQ(TabGetItemText(page_->GetSafeHwnd(), kStEventsTab, 1), "По параметрам");
  EXPECT_TRUE(HasVisibleStyle(page_->TimeFrame()->GetSafeHwnd()));
  EXPECT_FALSE(HasVisibleStyle(page_->ParamFrame()->GetSafeHwnd()));
  // SetNotifyWnd was called on the page after Create, so it has to pass the window on to sub-pages
  // that already exist.
  EXPECT_EQ(page_->TimeEvents()->NotifyWnd, main_.GetSafeHwnd());
  EXPECT_EQ(page_->ParamEvents()->NotifyWnd, main_.GetSafeHwnd());

  const QVDRV_Profile_t in = SeededProfile(7);
  ASSERT_TRUE(page_->LoadFromProfile(in));
  // Drops whatever came before, so that the zero count below speaks for the tab switches and the
  // layout alone.
  main_.Clear();
  // Starts from tab 0, goes over, back and over again. It ends on tab 1, so the save below runs
  // while the time events are hidden.
  for (int tab : {1, 0, 1}) {
    TabSetCurSel(page_->GetSafeHwnd(), kStEventsTab, tab);
    // The selection set above is not taken as an announcement, so the test sends TCN_SELCHANGE
    // itself. A header on the stack is enough, as SendMessage returns after the page has handled
    // it.
    NMHDR hdr{};
    hdr.hwndFrom = GetDlgItem(page_->GetSafeHwnd(), kStEventsTab);
    hdr.idFrom = kStEventsTab;
    hdr.code = TCN_SELCHANGE;
    SendMessage(page_->GetSafeHwnd(), WM_NOTIFY, kStEventsTab, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(HasVisibleStyle(page_->ParamFrame()->GetSafeHwnd()), tab == 1);
    EXPECT_EQ(HasVisibleStyle(page_->TimeFrame()->GetSafeHwnd()), tab == 0);
  }
  page_->LayoutSubPages();
  EXPECT_EQ(main_.Count(), 0u);
  // Both sub-pages are saved, whichever of them is visible.
  EXPECT_EQ(Bytes(Saved(in)), Bytes(in));
}

TEST_F(StEventsPage, UnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const QVDRV_Profile_t in = SeededProfile(seed);
    ASSERT_TRUE(page_->LoadFromProfile(in));
    const QVDRV_Profile_t out = Saved(in);
    EXPECT_EQ(Bytes(out), Bytes(in)) << seed;
    // The picker cannot show 86400, so this value can only come from what was loaded, not from the
    // control.
    EXPECT_EQ(DurationOf(out.StTimeEvents[6]), 86400u);
  }
  // Random bytes: kinds, parameters, conditions and times out of range.
  for (uint32_t seed : kRawSeeds) {
    const QVDRV_Profile_t raw = RawProfile(seed);
    ASSERT_TRUE(page_->LoadFromProfile(raw));
    // For codes without an item and times without a display the page must fall back on the loaded
    // bytes; writing what the controls show would lose them.
    EXPECT_EQ(Bytes(Saved(raw)), Bytes(raw)) << seed;
  }
}

// One edit of each kind on raw bytes: only that field's bytes differ.
TEST_F(StEventsPage, AnEditOnRawBytesChangesOnlyItsField) {
  struct Edit {
    std::function<void(StEventsPage&)> act;
    // A window of bytes, not a promise that all of them change. Only bytes outside it are
    // compared.
    size_t at, width;  // profile bytes that may change
  };
  const size_t time5 = offsetof(QVDRV_Profile_t, StTimeEvents) + 5 * sizeof(StTimeEvent);
  const size_t param9 = offsetof(QVDRV_Profile_t, StParamEvents) + 9 * sizeof(StParamEvent);
  // A time's top bit lies in Head, so a start edit may touch bytes 0..2 of the event. A duration
  // edit touches Head and bytes 3..4, and its window of 5 spans the start bytes between them. In a
  // parameter event byte 0 holds parameter and condition, bytes 1..4 the value and byte 5 the
  // hysteresis.
  const Edit edits[] = {
      {[](StEventsPage& t) { Choose(t.Times(), StTimeKindCombo(5), 7); }, time5, 1},
      {[](StEventsPage& t) { Pick(t.Times(), StTimeStartPicker(5), 1, 2, 3); }, time5, 3},
      {[](StEventsPage& t) { Pick(t.Times(), StTimeDurationPicker(5), 4, 5, 6); }, time5, 5},
      {[](StEventsPage& t) { Choose(t.Params(), kStParamEventRowIds[9].param, 30); }, param9, 1},
      {[](StEventsPage& t) { Choose(t.Params(), kStParamEventRowIds[9].condition, 1); }, param9, 1},
      {[](StEventsPage& t) { SetDlgItemText(t.Params(), kStParamEventRowIds[9].value, "-5"); }, param9 + 1, 4},
      {[](StEventsPage& t) { SetDlgItemText(t.Params(), kStParamEventRowIds[9].hysteresis, "7"); }, param9 + 5, 1},
  };
  for (uint32_t seed : kRawSeeds) {
    const QVDRV_Profile_t raw = RawProfile(seed);
    for (size_t n = 0; n < std::size(edits); ++n) {
      // Loaded anew for each edit, otherwise the changes of earlier edits would show up outside
      // the window of the next.
      ASSERT_TRUE(page_->LoadFromProfile(raw));
      edits[n].act(*this);
      const std::vector<uint8_t> in = Bytes(raw), out = Bytes(Saved(raw));
      for (size_t i = 0; i < in.size(); ++i) {
        if (i < edits[n].at || i >= edits[n].at + edits[n].width) {
          // Stops at the first foreign byte, and the message names seed, edit and offset.
          ASSERT_EQ(out[i], in[i]) << seed << " edit " << n << " byte " << i;
        }
      }
    }
  }
}

// Rows 0 to 4 each hold one awkward event. The test checks what the row shows, then that an
// untouched save returns the stored values, then that an edit replaces only the part it belongs
// to.
TEST_F(StEventsPage, TimeEventEdgeCases) {
  QVDRV_Profile_t p = SeededProfile(4);
  // 10 * 3600 + 30 * 60 = 37800.
  SetTimeEvent(p.StTimeEvents[0], 1, 37800, 60);  // "Каждый день" 10:30:00
  SetTimeEvent(p.StTimeEvents[1], 3, 90000, 10);  // beyond a day
  SetTimeEvent(p.StTimeEvents[2], 20, 100, 200);  // no such kind
  SetTimeEvent(p.StTimeEvents[3], 2, 86399, 5);   // 23:59:59
  SetTimeEvent(p.StTimeEvents[4], 2, 86400, 5);   // a whole day
  ASSERT_TRUE(page_->LoadFromProfile(p));
  main_.Clear();

  auto format = [&](int id) {
    return dynamic_cast<QDateTimeEdit*>(detail::WidgetOf(GetDlgItem(Times(), id)))->displayFormat().toStdString();
  };
  EXPECT_EQ(format(StTimeStartPicker(0)), "HH:mm:ss");
  // The start picker now shows 30:00 without an hour, yet the save below still has to give 37800
  // and not 1800.
  Choose(Times(), StTimeKindCombo(0), 0);  // "Каждый час": the hour is kept
  EXPECT_EQ(Changes(), 1u);
  EXPECT_EQ(format(StTimeStartPicker(0)), "mm:ss");
  // Only the start loses its hours with the hourly kind; a duration keeps the full format.
  EXPECT_EQ(format(StTimeDurationPicker(0)), "HH:mm:ss");
  EXPECT_EQ(ComboGetCurSel(Times(), StTimeKindCombo(1)), 3);  // its own kind, though no time shows
  EXPECT_EQ(Seconds(Times(), StTimeStartPicker(1)), 0u);
  // The stored duration of 10 would fit the picker, but a start beyond the day blanks both times
  // of the row. The save below still returns 90000 and 10.
  EXPECT_EQ(Seconds(Times(), StTimeDurationPicker(1)), 0u);
  // A kind without an item leaves the combo empty and hides the rest of the row, while row 3 with
  // a known kind stays visible.
  EXPECT_EQ(ComboGetCurSel(Times(), StTimeKindCombo(2)), -1);
  for (int id : {StTimeStartPicker(2), StTimeDurationPicker(2), StTimeNameEdit(2)})
    EXPECT_FALSE(HasVisibleStyle(GetDlgItem(Times(), id)));
  EXPECT_TRUE(HasVisibleStyle(GetDlgItem(Times(), StTimeStartPicker(3))));

  QVDRV_Profile_t out = Saved(p);
  EXPECT_EQ(KindOf(out.StTimeEvents[0]), 0);
  EXPECT_EQ(StartOf(out.StTimeEvents[0]), 37800u);
  EXPECT_EQ(KindOf(out.StTimeEvents[1]), 3);
  EXPECT_EQ(StartOf(out.StTimeEvents[1]), 90000u);
  EXPECT_EQ(DurationOf(out.StTimeEvents[1]), 10u);
  EXPECT_EQ(KindOf(out.StTimeEvents[2]), 20);  // no item: kept
  EXPECT_EQ(StartOf(out.StTimeEvents[2]), 100u);
  // 86399 is 0x1517F, so its 17th bit must be set in Head. Losing it would give 20863.
  EXPECT_EQ(out.StTimeEvents[3].Head & 2, 2);
  EXPECT_EQ(StartOf(out.StTimeEvents[3]), 86399u);
  EXPECT_EQ(StartOf(out.StTimeEvents[4]), 86400u);  // untouched: kept

  // A changed picker saves its time; the other time of the row stays.
  Pick(Times(), StTimeDurationPicker(4), 0, 0, 9);
  // The second change since the clear; the first was the choice of kind in row 0.
  EXPECT_EQ(Changes(), 2u);
  out = Saved(p);
  // The start picker cannot show 86400, so the page has to track for each time separately whether
  // it was edited. Saving both pickers once one of them changed would overwrite the start.
  EXPECT_EQ(StartOf(out.StTimeEvents[4]), 86400u);
  EXPECT_EQ(DurationOf(out.StTimeEvents[4]), 9u);
  Pick(Times(), StTimeStartPicker(4), 1, 0, 0);
  EXPECT_EQ(StartOf(Saved(p).StTimeEvents[4]), 3600u);
  // Picking a listed kind replaces the unknown 20. The start of 100 must come through, though its
  // picker was hidden until now.
  Choose(Times(), StTimeKindCombo(2), 4);
  out = Saved(p);
  EXPECT_EQ(KindOf(out.StTimeEvents[2]), 4);
  EXPECT_EQ(StartOf(out.StTimeEvents[2]), 100u);
}

// Times typed key by key into the row's pickers, ":" with Shift held as on a
// keyboard, come out of the save as the seconds typed.
TEST_F(StEventsPage, TimeSeparatorTypedKeyByKeyIsSavedAsTyped) {
  struct Case {
    int kind;  // 1 "Каждый день": "HH:mm:ss"; 0 "Каждый час": "mm:ss" with the hour kept
    bool start;
    std::string typed;  // after Home
    // The whole time expected after the save. "12:5:7" is 43200 + 300 + 7 = 43507. For the hourly
    // kind the stored hour 10 is added: "5:7" gives 36000 + 300 + 7 = 36307.
    uint32_t seconds;
  };
  const Case cases[] = {
      {1, true, "07:30:15", 27015}, {1, true, "7:30:15", 27015},   {1, true, "23:59:59", 86399},
      {1, true, "12:5:7", 43507},   {1, false, "07:30:15", 27015}, {1, false, "12:5:7", 43507},
      {0, true, "30:15", 37815},    {0, true, "5:7", 36307},
  };
  // Key events go to the focus widget, and a window that is not shown and active gives its
  // children no keyboard focus.
  ASSERT_TRUE(user_input::ShowActive(host_.GetWidget()));
  constexpr int kRow = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.start ? " start " : " duration ") + c.typed);
    QVDRV_Profile_t p = SeededProfile(8);
    // Both times start equal, so the one that was not typed into can be checked against the same
    // 36000.
    SetTimeEvent(p.StTimeEvents[kRow], c.kind, 36000, 36000);  // 10:00:00 both
    ASSERT_TRUE(page_->LoadFromProfile(p));
    main_.Clear();
    const int picker = c.start ? StTimeStartPicker(kRow) : StTimeDurationPicker(kRow);
    SetFocus(GetDlgItem(Times(), picker));
    // Home puts the cursor into the first section. Typing then starts at the hours, or at the
    // minutes in the "mm:ss" form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    // In the short forms such as "7:" a section is not filled, so it is the separator key that has
    // to move on to the next one.
    user_input::TypeKeyByKey(c.typed);
    const StTimeEvent e = Saved(p).StTimeEvents[kRow];
    EXPECT_EQ(KindOf(e), c.kind);
    EXPECT_EQ(c.start ? StartOf(e) : DurationOf(e), c.seconds);
    EXPECT_EQ(c.start ? DurationOf(e) : StartOf(e), 36000u);
    // How many notifications the typing makes depends on the keystrokes, so only their presence is
    // checked.
    EXPECT_GT(Changes(), 0u);
  }
}

// Names travel in their own record and not in the profile, through LoadStNames and SaveStNames,
// but editing one still marks the profile as changed.
TEST_F(StEventsPage, TimeEventNamesAndMessages) {
  StNamesRecord names;
  names.SetTimeEventName(3, "Утро");
  names.SetParamEventName(1, "Холод");
  page_->LoadStNames(names);
  EXPECT_EQ(GetDlgItemText(Times(), StTimeNameEdit(3)), "Утро");
  EXPECT_EQ(GetDlgItemText(Times(), StTimeNameEdit(0)), "");
  EXPECT_EQ(GetDlgItemText(Params(), kStParamEventRowIds[1].name), "Холод");
  EXPECT_EQ(GetDlgItemText(Params(), kStParamEventRowIds[0].name), "");
  main_.Clear();
  SetDlgItemText(Times(), StTimeNameEdit(3), "");
  SetDlgItemText(Times(), StTimeNameEdit(5), "Вечер");
  SetDlgItemText(Params(), kStParamEventRowIds[2].name, "Жара");
  // Three edits, three messages. Emptying a name counts as much as typing one.
  EXPECT_EQ(Changes(), 3u);
  // A fresh record, so the names read below can only come from the page and not from the record
  // loaded earlier.
  StNamesRecord saved;
  page_->SaveStNames(saved);
  // An empty box comes back as a default name numbered from one: index 3 gives "В4", and the
  // untouched parameter event 0 gives "П1".
  EXPECT_EQ(saved.GetTimeEventName(3), "Состояние В4");
  EXPECT_EQ(saved.GetTimeEventName(5), "Вечер");
  EXPECT_EQ(saved.GetParamEventName(1), "Холод");
  EXPECT_EQ(saved.GetParamEventName(2), "Жара");
  EXPECT_EQ(saved.GetParamEventName(0), "Состояние П1");
}

// Condition and parameter share the Head byte, bits 6..7 and 0..5, so each must be kept or
// replaced without disturbing the other.
TEST_F(StEventsPage, ParamEventEdgeCasesAndMessages) {
  QVDRV_Profile_t p = SeededProfile(5);
  p.StParamEvents[0].Head = 3 << 6 | 5;   // condition 3
  // The parameter combo has 32 items, so 40 fits the six stored bits but has no item and shows no
  // selection.
  p.StParamEvents[1].Head = 1 << 6 | 40;  // parameter 40
  ASSERT_TRUE(page_->LoadFromProfile(p));
  const StParamEventRowIds& r0 = kStParamEventRowIds[0];
  const StParamEventRowIds& r1 = kStParamEventRowIds[1];
  EXPECT_EQ(ComboGetCurSel(Params(), r0.condition), -1);
  EXPECT_EQ(ComboGetCurSel(Params(), r1.param), -1);
  main_.Clear();
  SetDlgItemText(Params(), r0.hysteresis, "300");
  // The edit box accepts 300 and reports a change; the range is enforced only when saving.
  EXPECT_EQ(Changes(), 1u);
  // A separate copy, so that p remains the untouched base for the later save whatever the refused
  // one does to its target.
  QVDRV_Profile_t refused = p;
  EXPECT_FALSE(page_->SaveToProfile(refused));  // 300 does not fit the hysteresis byte
  // 255 is the largest value of the byte and has to be accepted. -70000 below does not fit 16
  // bits, so it proves that the value uses its full width and sign.
  SetDlgItemText(Params(), r0.hysteresis, "255");
  SetDlgItemText(Params(), r0.value, "-70000");
  EXPECT_EQ(Changes(), 3u);
  Choose(Params(), r1.condition, 2);
  EXPECT_EQ(Changes(), 4u);
  const QVDRV_Profile_t out = Saved(p);
  StParamEventsView view;
  ProfileToParamEvents(view, out);
  EXPECT_EQ(view.Hysteresis[0], 255);
  // Row 0 got new numbers but no new condition, so the 3 without an item stays.
  EXPECT_EQ(view.Conditions[0], 3);
  EXPECT_EQ(view.Values[0], -70000);
  EXPECT_EQ(view.Params[1], 40);  // no item: kept
  // Head of row 1 goes from 1 << 6 | 40 = 104 to 2 << 6 | 40 = 168: the new condition goes in
  // while the parameter that cannot be shown stays.
  EXPECT_EQ(view.Conditions[1], 2);
}

// The "..." button opens a dialog for the parameter selected in its row, and OK puts the new name
// into that row's list only. The steps are cancel, OK, a refresh that undoes the rename, and a
// press without a selection.
TEST_F(StEventsPage, EditParamRenamesThatRowsItemOnly) {
  QVDRV_Profile_t p = SeededProfile(6);
  p.StParams[4].Word[0] = 0;  // a digital input, argument 3
  p.StParams[4].Word[1] = 0;
  p.StParams[4].Word[2] = 0;
  p.StParams[4].Word[3] = 3;
  ASSERT_TRUE(page_->LoadFromProfile(p));
  StNamesRecord names;
  names.SetParamName(4, "Топливо");
  page_->RefreshParamNames(names);
  const StParamEventRowIds& r = kStParamEventRowIds[2];
  // Rows 2 and 3 select the same parameter, so a rename that leaks into other rows would show in
  // row 3.
  ComboSetCurSel(Params(), r.param, 4);
  ComboSetCurSel(Params(), kStParamEventRowIds[3].param, 4);
  main_.Clear();

  // Cancel changes nothing.
  {
    ScopedModalHook hook([](CDialog& d) {
      // 1333 is the name box of this dialog. The time events page uses the same number for a
      // picker, so ids mean something only together with their dialog.
      SetDlgItemText(d.GetSafeHwnd(), 1333, "Другое");
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // The cancelled pass goes through the button's command; the later ones call EditParam with the
    // row index.
    SendMessage(Params(), WM_COMMAND, MAKEWPARAM(r.button, BN_CLICKED), HwndToLParam(GetDlgItem(Params(), r.button)));
  }
  EXPECT_EQ(ComboGetLBText(Params(), r.param, 4), "Топливо");

  // -2 is neither an item nor the -1 of an empty combo, so a hook that never ran cannot pass for a
  // result.
  int kind = -2;
  std::string argument, name;
  {
    ScopedModalHook hook([&](CDialog& d) {
      kind = ComboGetCurSel(d.GetSafeHwnd(), 1331);
      argument = GetDlgItemText(d.GetSafeHwnd(), 1332);
      name = GetDlgItemText(d.GetSafeHwnd(), 1333);
      SetDlgItemText(d.GetSafeHwnd(), 1333, "Бак");
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    page_->ParamEvents()->EditParam(2);
  }
  // The words set above come out as item 0 with argument 3, shown as "N:3". This proves that the
  // dialog was opened for parameter 4 of the loaded profile.
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(argument, "N:3");
  EXPECT_EQ(name, "Топливо");
  EXPECT_EQ(ComboGetLBText(Params(), r.param, 4), "Бак");
  // Selection and item count are checked with the text, since replacing an item's text can easily
  // drop the selection or leave an extra item.
  EXPECT_EQ(ComboGetCurSel(Params(), r.param), 4);
  EXPECT_EQ(ComboGetCount(Params(), r.param), 32);
  EXPECT_EQ(ComboGetLBText(Params(), kStParamEventRowIds[3].param, 4), "Топливо");
  // A rename made here is no profile change, so nothing goes to the notify window.
  EXPECT_EQ(main_.Count(), 0u);

  // The next refresh brings the parameter list page's name back.
  page_->RefreshParamNames(names);
  EXPECT_EQ(ComboGetLBText(Params(), r.param, 4), "Топливо");
  EXPECT_EQ(ComboGetCurSel(Params(), r.param), 4);

  // Without a selection the button does nothing.
  ComboSetCurSel(Params(), r.param, -1);
  // The hook would still cancel a dialog that opens against the rule, so the test would fail on
  // the flag and not hang in a modal loop.
  bool opened = false;
  {
    ScopedModalHook hook([&](CDialog& d) {
      opened = true;
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    page_->ParamEvents()->EditParam(2);
  }
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace pages_test
