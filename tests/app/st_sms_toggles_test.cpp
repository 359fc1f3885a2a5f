// The ST model's "SMS" page against an emulated controller, as a long session
// of a user: every control of the page that a user can change is changed many
// times in a seeded random order, by the mouse and the keyboard as a user
// gives them (the wheel turned over the control first, as when it is scrolled
// to; now and then arrow keys after a box), and each write must change on the
// wire only what that control stands for. The expected bytes follow the SMS
// block of the ST layout's part 2, worked out from the bytes of the write
// before.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "main_dialog_fixture.h"
#include "pages/gsm_sms_page.h"
#include "platform/tab.h"
#include "platform/window_registry.h"
#include "resources/sms_pages.h"
#include "support/user_input.h"
#include "wire_layouts.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace resources::sms_page;

// Part 2 of the ST layout: the SMS block at its start.
constexpr size_t kPhone1 = 0;              // 8 bytes of BCD
constexpr size_t kSmsCfg = 8;              // 32 bits
constexpr size_t kDistance[2] = {12, 18};  // SmsPeriod1A, SmsPeriod1B
constexpr size_t kPeriod[2] = {14, 20};    // SmsPeriod2A, SmsPeriod2B
constexpr size_t kMask[2] = {16, 22};      // SmsMask1, SmsMask2
constexpr int kTabSms = 6;                 // of the ST tab set
constexpr int kSteps = 320;

struct Wire {
  std::vector<uint8_t> part1, part2;
  bool operator==(const Wire& o) const { return part1 == o.part1 && part2 == o.part2; }

  uint32_t Word(size_t at, int bytes) const {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | part2[at + i];
    return v;
  }
  void SetWord(size_t at, int bytes, uint32_t v) {
    for (int i = bytes - 1; i >= 0; --i, v >>= 8) part2[at + i] = static_cast<uint8_t>(v);
  }
  uint32_t Cfg() const { return Word(kSmsCfg, 4); }
  void SetCfg(uint32_t v) { SetWord(kSmsCfg, 4, v); }
  void FlipMaskBit(int channel, int bit) { SetWord(kMask[channel], 2, Word(kMask[channel], 2) ^ (1u << bit)); }
  void SetCfgBits(int shift, uint32_t mask, uint32_t value) {
    SetCfg((Cfg() & ~(mask << shift)) | (value & mask) << shift);
  }
};

// Where a report on an input edge sits in a channel's mask word.
int EdgeBitOf(int input, bool rising) { return 2 * input + (rising ? 0 : 1); }
constexpr int kPeriodBit = 10;    // periodic report by time
constexpr int kDistanceBit = 11;  // periodic report by distance

// Choices of the radio groups from the stored modes.
int IncomingChoiceOf(uint32_t cfg) {
  const uint32_t mode = cfg & 3;
  return mode == 0 ? 2 : mode == 1 ? 1 : 0;
}
int ReplyChoiceOf(uint32_t cfg) {
  const uint32_t mode = cfg >> 2 & 7;
  return mode == 0 ? 1 : mode <= 3 ? 2 : 0;
}

// A number right-aligned in 16 nibbles behind 0xF filler.
std::vector<uint8_t> Bcd(const std::string& digits) {
  std::string nibbles = std::string(16 - digits.size(), 'F') + digits;
  std::vector<uint8_t> out;
  for (size_t i = 0; i < 16; i += 2) out.push_back(static_cast<uint8_t>(std::stoi(nibbles.substr(i, 2), nullptr, 16)));
  return out;
}

class StSmsToggles : public MainDialogFixture, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    MainDialogFixture::SetUp();
    Controller(LayoutController(WireLayout{"T7_107", 7, 107}));
  }

  Wire Written() { return {WrittenPart(1), WrittenPart(2)}; }

  QWidget* Control(int id) const { return detail::WidgetOf(GetDlgItem(page_, id)); }
  bool Open(int id) const {
    QWidget* w = Control(id);
    return w && w->isEnabled();
  }

  // The page shown, at the size the main dialog opens with.
  void ShowSmsPage(CQuorvelRSetupDlg& dlg) {
    page_ = PageWindow(dlg, CQV3Tab4_GSMSMS::kDialogId);
    ShowWindow(dlg.GetSafeHwnd(), SW_SHOW);
    TabSetCurSel(dlg.GetSafeHwnd(), resources::kTabHost, kTabSms);
    dlg.TabHost().ShowPage(kTabSms);
    QApplication::processEvents();
  }

  // The pointer over the control, the wheel turned there (the page scrolls
  // to it), then the left button on the control's face, as a user clicks.
  void ClickAsUser(int id, std::mt19937& random) {
    QWidget* w = Control(id);
    user_input::TurnWheel(w, static_cast<int>(random() % 5) - 2);
    QPoint at = w->rect().center();
    if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
      QStyleOptionButton option;
      option.initFrom(button);
      const auto face = w->inherits("QRadioButton") ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
      at = w->style()->subElementRect(face, &option, w).center();
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  }

  // Now and then, after a box was clicked, a few arrow keys where the focus
  // is, as a user presses them to look further up or down the page: a box
  // has no value an arrow changes, so none may change anything.
  void ArrowsAsUser(std::mt19937& random, std::string& what) {
    if (random() % 2 != 0) return;
    constexpr Qt::Key kArrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    for (unsigned n = 1 + random() % 3; n > 0; --n) {
      const Qt::Key key = kArrows[random() % 4];
      QTest::keyClick(QApplication::focusWidget(), key);
      what += key == Qt::Key_Up ? " up" : key == Qt::Key_Down ? " down" : key == Qt::Key_Left ? " left" : " right";
    }
  }

  // Into the edit with the mouse, its text selected by the keyboard, the new
  // one typed.
  void TypeAsUser(int id, const std::string& text, std::mt19937& random) {
    QWidget* w = Control(id);
    user_input::TurnWheel(w, static_cast<int>(random() % 5) - 2);
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_End);
    QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);
    user_input::TypeKeyByKey(text);
  }

  // The combo opened with the mouse and an item picked from its list; the
  // focus stays on the combo.
  void PickAsUser(int id, int index) {
    auto* combo = static_cast<QComboBox*>(Control(id));
    combo->setFocus(Qt::MouseFocusReason);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  HWND page_{};
};

TEST_P(StSmsToggles, EachWriteChangesOnlyTheToggledField) {
  CQuorvelRSetupDlg& dlg = StartOnModel(7);
  ShowSmsPage(dlg);
  std::mt19937 random(GetParam());
  // One hand-over for the whole session: the writes wait for no poll.
  dlg.StopPresencePoll();
  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox(kWriteOkText));
  Wire expected = Written();
  ASSERT_EQ(expected.part2.size(), 588u);
  // Where the replies go while the reply choice is "all": the boxes keep
  // their ticks while another choice greys them.
  bool toSender = false, toNumber1 = false;
  const auto takeReplyBoxes = [&] {
    const uint32_t mode = expected.Cfg() >> 2 & 7;
    toNumber1 = mode == 1 || mode == 3;
    toSender = mode == 2 || mode == 3;
  };
  takeReplyBoxes();
  const auto replyMode = [&] { return toNumber1 ? (toSender ? 3u : 1u) : 2u; };

  // Each control a user can change: the change on the page and the same
  // change to the expected bytes; what was done, for the history.
  std::map<int, std::function<std::string()>> toggles;
  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < 3; ++n)
      for (bool rising : {true, false})
        for (bool icon : {false, true}) {
          const int id = icon ? (rising ? kRisingIcon : kFallingIcon)[c][n] : (rising ? kRisingBox : kFallingBox)[c][n];
          toggles[id] = [&, id, c, n, rising, icon] {
            std::string what;
            ClickAsUser(id, random);
            if (!icon) ArrowsAsUser(random, what);
            expected.FlipMaskBit(c, EdgeBitOf(n, rising));
            return what;
          };
        }
    for (int box : {kDistanceBox[c], kPeriodBox[c]})
      toggles[box] = [&, box, c] {
        std::string what;
        ClickAsUser(box, random);
        ArrowsAsUser(random, what);
        expected.FlipMaskBit(c, box == kDistanceBox[c] ? kDistanceBit : kPeriodBit);
        return what;
      };
    toggles[kFormatCombo[c]] = [&, c] {
      const int index = (expected.Cfg() >> (5 + c) & 1) ? 0 : 1;
      PickAsUser(kFormatCombo[c], index);
      expected.SetCfgBits(5 + c, 1, static_cast<uint32_t>(index));
      return " item " + std::to_string(index);
    };
    for (int edit : {kDistanceEdit[c], kPeriodEdit[c]})
      toggles[edit] = [&, edit, c] {
        const uint32_t value = random() % 65536;
        TypeAsUser(edit, std::to_string(value), random);
        expected.SetWord(edit == kDistanceEdit[c] ? kDistance[c] : kPeriod[c], 2, value);
        return " \"" + std::to_string(value) + "\"";
      };
    toggles[kIntervalEdit[c]] = [&, c] {
      const uint32_t value = 1 + random() % 127;
      TypeAsUser(kIntervalEdit[c], std::to_string(value), random);
      expected.SetCfgBits(c == 0 ? 18 : 25, 0x7F, value);
      return " \"" + std::to_string(value) + "\"";
    };
    toggles[kNumberEdit[c]] = [c] {
      ADD_FAILURE() << "the ST layout keeps no channel number, yet edit " << kNumberEdit[c] << " is open";
      return std::string();
    };
  }
  toggles[kCentreEdit] = [&] {
    std::string digits = std::to_string(1 + random() % 9);
    const size_t length = 3 + random() % 13;
    while (digits.size() < length) digits += static_cast<char>('0' + random() % 10);
    TypeAsUser(kCentreEdit, digits, random);
    const std::vector<uint8_t> bcd = Bcd(digits);
    std::copy(bcd.begin(), bcd.end(), expected.part2.begin() + kPhone1);
    return " \"" + digits + "\"";
  };
  for (int choice = 0; choice < 3; ++choice) {
    toggles[kIncomingRadio[choice]] = [&, choice] {
      const uint32_t cfg = expected.Cfg();
      ClickAsUser(kIncomingRadio[choice], random);
      if (choice != IncomingChoiceOf(cfg)) {
        expected.SetCfgBits(0, 3, choice == 2 ? 0u : choice == 1 ? 1u : 2u);
        // Only number 1 may send: replies to every SMS turn into replies to number 1.
        if (choice == 1 && ReplyChoiceOf(cfg) == 2) expected.SetCfgBits(2, 7, 0);
      }
      return std::string();
    };
    toggles[kReplyRadio[choice]] = [&, choice] {
      const uint32_t cfg = expected.Cfg();
      ClickAsUser(kReplyRadio[choice], random);
      if (choice != ReplyChoiceOf(cfg)) {
        if (choice == 2 && !toSender && !toNumber1) toSender = true;
        expected.SetCfgBits(2, 7, choice == 0 ? 4u : choice == 1 ? 0u : replyMode());
      }
      return std::string();
    };
  }
  for (int box : {kReplyToSenderBox, kReplyToNumber1Box})
    toggles[box] = [&, box] {
      std::string what;
      ClickAsUser(box, random);
      ArrowsAsUser(random, what);
      bool& ticked = box == kReplyToSenderBox ? toSender : toNumber1;
      ticked = !ticked;
      if (!toSender && !toNumber1) ticked = true;  // one destination always stays
      expected.SetCfgBits(2, 7, replyMode());
      return what;
    };

  std::vector<std::string> steps;
  for (int step = 0; step < kSteps; ++step) {
    std::vector<int> open;
    for (const auto& [id, toggle] : toggles)
      if (Open(id)) open.push_back(id);
    ASSERT_FALSE(open.empty());
    const int id = open[random() % open.size()];
    const std::string what = std::to_string(id) + toggles[id]();
    steps.push_back(what);

    const size_t boxes = boxes_.Texts().size();
    if (random() % 2) {
      QTest::mouseClick(detail::WidgetOf(GetDlgItem(dlg.GetSafeHwnd(), resources::kWriteProfileButton)),
                        Qt::LeftButton);
    } else {
      dlg.OnBnClickedWriteProfile();
    }
    ASSERT_GT(boxes_.Texts().size(), boxes);
    ASSERT_EQ(boxes_.Texts().back(), kWriteOkText) << "step " << step << ": " << what;
    const Wire got = Written();
    if (!(got == expected)) {
      std::string history;
      for (const std::string& s : steps) history += " " + s;
      std::string diff;
      for (size_t i = 0; i < got.part2.size(); ++i)
        if (got.part2[i] != expected.part2[i]) {
          char text[64];
          std::snprintf(text, sizeof text, "\n  part 2 byte %zu: %02X, expected %02X", i, got.part2[i],
                        expected.part2[i]);
          diff += text;
        }
      if (got.part1 != expected.part1) diff += "\n  part 1 differs";
      FAIL() << "seed " << GetParam() << ", step " << step << " (" << what
             << ") changed more than it stands for:" << diff << "\nsteps:" << history;
    }
    // Now and then a read, as a user checks what the controller holds.
    if (random() % 16 == 0) {
      dlg.OnBnClickedReadProfile();
      takeReplyBoxes();
      steps.push_back("read");
    }
  }
  dlg.StartPresencePoll();
}

INSTANTIATE_TEST_SUITE_P(Seeds, StSmsToggles, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace qv::test
