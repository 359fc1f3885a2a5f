// A read followed by a write with no edit gives the controller back every
// byte it held: an emulated controller of each wire layout holds seeded
// random profiles, the main dialog reads one into the pages and writes it
// back, and the two wire parts taken must equal the two parts sent, but for
// the fields of the normalisation list in docs/. Then one edit per page
// changes only the edited field's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "emulator/random_profile.h"
#include "engine/profile_codec.h"
#include "engine/profile_flags.h"
#include "engine/profile_text.h"
#include "engine/profile_layouts.h"
#include "engine/profile_phone.h"
#include "main_dialog_fixture.h"
#include "pages/page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/value_controls.h"
#include "wire_layouts.h"

namespace qv::test {
namespace {

using namespace platform;

constexpr const char* kWriteOk = "Профиль был успешно записан в контроллер.";
constexpr int kSeeds = 20;

// The held profile as an unchanged write gives it back: the fields of the
// normalisation list only (docs/profile-normalisations.md).
QVDRV_Profile_t Normalised(QVDRV_Profile_t held, uint8_t type) {
  held.ZeroSpeed = 2;
  if (type == 0) {
    held.AudioAux = held.SpeakerLevel;
    char digits[kPhoneTextRoom] = {};
    BcdToPhone(digits, held.VoicePhone);
    if (digits[0] == 0) held.VoicePhoneIntl = 0;  // no number shown
  }
  return held;
}

// "part 2 byte 40 (profile 236): 12 -> 13" for each byte that differs.
std::string Differences(const std::vector<uint8_t>& held, const std::vector<uint8_t>& taken, int part, uint8_t effType,
                        uint32_t fw) {
  std::ostringstream out;
  if (held.size() != taken.size()) out << "part " << part << " size " << held.size() << " -> " << taken.size() << "\n";
  const profile_wire::Choice choice = profile_wire::ChooseLayout(part, effType, fw);
  for (size_t i = 0; i < held.size() && i < taken.size(); ++i) {
    if (held[i] == taken[i]) continue;
    out << "part " << part << " byte " << i;
    if (choice.layout) {
      for (const profile_wire::Block& block : choice.layout->blocks)
        for (int k = 0; k < block.count; ++k) {
          const profile_wire::Field& f = block.fields[k];
          const size_t at = size_t(block.base) + f.at;
          if (i >= at && i < at + f.width) out << " (profile " << f.field << " +" << (i - at) << ")";
        }
    }
    out << ": " << int(held[i]) << " -> " << int(taken[i]) << "\n";
  }
  return out.str();
}

// The user's actions, reported as the controls report them.
void Click(HWND page, int id) {
  CheckDlgButton(page, id, IsDlgButtonChecked(page, id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  SendMessage(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}
void Choose(HWND page, int id, int index) {
  ComboSetCurSel(page, id, index);
  SendMessage(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
}
void Slide(HWND page, int id, int pos) {
  SliderSetPos(page, id, pos);
  NMHDR hdr{GetDlgItem(page, id), static_cast<UINT_PTR>(id), NM_RELEASEDCAPTURE};
  SendMessage(page, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&hdr));
}
void EditFlags(QVDRV_Profile_t& p, const std::function<void(QVDRV_Flags_t&)>& change) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, p);
  change(flags);
  FlagsToProfile(flags, p);
}

// One edit of one page: what the user does on the page, given the profile
// it shows, and what that makes of the profile.
struct PageEdit {
  int page;
  std::function<void(HWND, const QVDRV_Profile_t&)> edit;
  std::function<void(QVDRV_Profile_t&)> expect;
};

const PageEdit kPageEdits[] = {
    // main pages: the freeze box
    {132, [](HWND h, const QVDRV_Profile_t&) { Click(h, 1086); },
     [](QVDRV_Profile_t& p) { EditFlags(p, [](QVDRV_Flags_t& f) { f.FreezeWhenStill ^= 1; }); }},
    {191, [](HWND h, const QVDRV_Profile_t&) { Click(h, 1086); },
     [](QVDRV_Profile_t& p) { EditFlags(p, [](QVDRV_Flags_t& f) { f.FreezeWhenStill ^= 1; }); }},
    {214, [](HWND h, const QVDRV_Profile_t&) { Click(h, 1086); },
     [](QVDRV_Profile_t& p) { EditFlags(p, [](QVDRV_Flags_t& f) { f.FreezeWhenStill ^= 1; }); }},
    // recording pages: the period
    {131, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1007, "1234"); },
     [](QVDRV_Profile_t& p) { p.RecPeriod = 1234; }},
    {190, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1007, "1234"); },
     [](QVDRV_Profile_t& p) { p.RecPeriod = 1234; }},
    // server pages: the main port
    {130, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1177, "4321"); },
     [](QVDRV_Profile_t& p) { p.ServerPort = 4321; }},
    {189, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1177, "4321"); },
     [](QVDRV_Profile_t& p) { p.ServerPort = 4321; }},
    {212, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1177, "4321"); },
     [](QVDRV_Profile_t& p) { p.WifiServerPort = 4321; }},
    // SIM and access points
    {207, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1019, "15"); },
     [](QVDRV_Profile_t& p) { p.GprsSession = 30; }},
    {211, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1022, "net-1"); },
     [](QVDRV_Profile_t& p) { SetConn1Text(kConnSsid, p, "net-1"); }},
    // SMS pages: channel 1's distance
    {133, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1015, "4321"); },
     [](QVDRV_Profile_t& p) { p.SmsPeriod1A = 4321; }},
    {188, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1015, "4321"); },
     [](QVDRV_Profile_t& p) { p.SmsPeriod1A = 4321; }},
    // voice pages: the echo attenuation slider
    {155, [](HWND h, const QVDRV_Profile_t& p) { Slide(h, 1127, (p.EchoAttenuation + 1) % 8); },
     [](QVDRV_Profile_t& p) { p.EchoAttenuation = static_cast<uint8_t>((p.EchoAttenuation + 1) % 8); }},
    {187, [](HWND h, const QVDRV_Profile_t& p) { Slide(h, 1127, (p.EchoAttenuation + 1) % 8); },
     [](QVDRV_Profile_t& p) { p.EchoAttenuation = static_cast<uint8_t>((p.EchoAttenuation + 1) % 8); }},
    // inputs pages
    {160,
     [](HWND h, const QVDRV_Profile_t& p) {
       QVDRV_Flags_t f{};
       ProfileToFlags(f, p);
       Choose(h, 1123, f.In1Mode == 0 ? 1 : 0);
     },
     [](QVDRV_Profile_t& p) { EditFlags(p, [](QVDRV_Flags_t& f) { f.In1Mode = f.In1Mode == 0 ? 1 : 0; }); }},
    {186, [](HWND h, const QVDRV_Profile_t&) { Click(h, 1334); },
     [](QVDRV_Profile_t& p) { EditFlags(p, [](QVDRV_Flags_t& f) { f.In1Invert ^= 1; }); }},
    // outputs and peripherals
    {196,
     [](HWND h, const QVDRV_Profile_t& p) {
       QVDRV_Flags_t f{};
       ProfileToFlags(f, p);
       Choose(h, 1219, f.Out1Combine ^ 1);
     },
     [](QVDRV_Profile_t& p) { EditFlags(p, [](QVDRV_Flags_t& f) { f.Out1Combine ^= 1; }); }},
    {194, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1040, "1A2B3C4D"); },
     [](QVDRV_Profile_t& p) { p.IButtonKey1 = 0x1A2B3C4D; }},
};

class UnchangedWrite : public MainDialogFixture, public ::testing::WithParamInterface<WireLayout> {
 protected:
  CQuorvelRSetupDlg& StartOn(const WireLayout& layout) {
    Controller(LayoutController(layout));
    CQuorvelRSetupDlg& dlg = Start();
    EXPECT_TRUE(WaitFor([&] { return dlg.TabHost().ModelKind() == layout.type; }));
    EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
    return dlg;
  }

  // The controller takes the profile of seed; the main dialog reads it.
  void ReadSeed(CQuorvelRSetupDlg& dlg, uint32_t seed) {
    port_->With([&](emu::ControllerEmulator& e) {
      e.Profile() = emu::RandomProfile(e.ProfileType(), e.Config().fw, seed);
      effType_ = e.ProfileType();
      fw_ = e.Config().fw;
    });
    dlg.OnBnClickedReadProfile();
    port_->With([&](emu::ControllerEmulator& e) { held_ = e.Profile(); });
  }

  // Writes and returns what differs from the expected parts, "" when none.
  std::string WriteAndCompare(CQuorvelRSetupDlg& dlg, const QVDRV_Profile_t& expected) {
    const size_t boxesBefore = boxes_.Texts().size();
    dlg.OnBnClickedWriteProfile();
    const std::vector<std::string> texts = boxes_.Texts();
    if (texts.size() != boxesBefore + 1 || texts.back() != kWriteOk)
      return "the write did not succeed: " + (texts.size() > boxesBefore ? texts.back() : std::string("no box"));
    std::string diff;
    for (int part = 1; part <= 2; ++part) {
      std::vector<uint8_t> taken;
      port_->With([&](emu::ControllerEmulator& e) { taken = e.LastProfilTaken(part); });
      QVDRV_Profile_t copy = expected;
      std::vector<uint8_t> want(part == 1 ? ProfilPart1Size(effType_, fw_) : ProfilPart2Size(effType_, fw_));
      if (!want.empty() && PackProfil(want.data(), want.size(), copy, part, effType_, fw_) == 0)
        return "part " + std::to_string(part) + " of the held profile does not pack";
      diff += Differences(want, taken, part, effType_, fw_);
    }
    return diff;
  }

  uint8_t effType_ = 0;
  uint32_t fw_ = 0;
  QVDRV_Profile_t held_{};
};

TEST_P(UnchangedWrite, GivesBackEveryByteTheControllerHeld) {
  const WireLayout layout = GetParam();
  CQuorvelRSetupDlg& dlg = StartOn(layout);
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    ReadSeed(dlg, seed);
    EXPECT_EQ(WriteAndCompare(dlg, Normalised(held_, layout.type)), "") << "seed " << seed;
  }
}

// One edit per page of the model's tab set: only the edited field's bytes
// differ from what the controller held.
TEST_P(UnchangedWrite, OneEditChangesOnlyTheEditedField) {
  const WireLayout layout = GetParam();
  CQuorvelRSetupDlg& dlg = StartOn(layout);
  const std::vector<int> pages = dlg.TabHost().TabPages();
  uint32_t seed = 1000;
  for (const PageEdit& e : kPageEdits) {
    if (std::find(pages.begin(), pages.end(), e.page) == pages.end()) continue;
    SCOPED_TRACE(e.page);
    ReadSeed(dlg, ++seed);
    CQvPage* page = dlg.TabHost().PageOf(e.page);
    ASSERT_NE(page, nullptr);
    e.edit(page->GetSafeHwnd(), held_);
    QVDRV_Profile_t expected = Normalised(held_, layout.type);
    e.expect(expected);
    EXPECT_EQ(WriteAndCompare(dlg, expected), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, UnchangedWrite, ::testing::ValuesIn(kWireLayouts),
                         [](const ::testing::TestParamInfo<WireLayout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
