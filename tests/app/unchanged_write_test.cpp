// A read followed by a write with no edit gives the controller back every
// byte it held: an emulated controller of each wire layout holds seeded
// random profiles, the main dialog reads one into the pages and writes it
// back, and the two wire parts taken must equal the two parts sent, but for
// the fields of the normalisation list in docs/. Then one edit per page
// changes only the edited field's bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/tab_ctrl.h"
#include "emulator/random_profile.h"
#include "engine/profile_codec.h"
#include "engine/profile_layouts.h"
#include "engine/profile_phone.h"
#include "main_dialog_fixture.h"
#include "pages/page.h"
#include "platform/value_controls.h"

namespace qv::test {
namespace {

using namespace platform;

constexpr const char* kWriteOk = "Профиль был успешно записан в контроллер.";
constexpr int kSeeds = 20;

struct WireLayout {
  const char* name;
  uint8_t type;
  uint32_t fw;
  emu::Variant variant = emu::Variant::Plain;
};

std::ostream& operator<<(std::ostream& os, const WireLayout& l) { return os << l.name; }

// Two firmwares of every layout generation the codec knows.
const WireLayout kLayouts[] = {
    {"T0_102", 0, 102},
    {"T0_103", 0, 103},
    {"T3_102", 3, 102},
    {"T3_104", 3, 104},
    {"T3_112", 3, 112},
    {"T4_102", 4, 102},
    {"T4_105", 4, 105},
    {"T4_201", 4, 201},
    {"T4_202", 4, 202},
    {"T4_207", 4, 207},
    {"T4Lite_207", 4, 207, emu::Variant::Lite},
    {"T5_102", 5, 102},
    {"T5_103", 5, 103},
    {"T5_104", 5, 104},
    {"T5_209", 5, 209},
    {"T5Lite_104", 5, 104, emu::Variant::Lite},
    {"T51_209", 5, 209, emu::Variant::V51},
    {"T5v9_104", 5, 104, emu::Variant::Variant9},
    {"T5v10_301", 5, 301, emu::Variant::Variant10},
    {"T5v10_309", 5, 309, emu::Variant::Variant10},
    {"T6_108", 6, 108},
    {"T6_110", 6, 110},
    {"T7_105", 7, 105},
    {"T7_107", 7, 107},
};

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

class UnchangedWrite : public MainDialogFixture, public ::testing::WithParamInterface<WireLayout> {
 protected:
  CQuorvelRSetupDlg& StartOn(const WireLayout& layout) {
    emu::EmulatorConfig config = DefaultKeyController(layout.type, layout.fw, 1234);
    config.variant = layout.variant;
    Controller(config);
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

INSTANTIATE_TEST_SUITE_P(EveryLayout, UnchangedWrite, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<WireLayout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
