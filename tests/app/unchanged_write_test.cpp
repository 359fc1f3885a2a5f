// A read followed by a write with no edit gives the controller back every
// byte it held: an emulated controller of each wire layout holds seeded
// random wire parts as they are, the main dialog reads them into the pages
// and writes them back, and the parts taken must be the parts held but for
// the fields of the normalisation list in docs/, masked by the table below.
// The .qvp saved after the read is the image of the read profile but for the
// same list. Then one edit per page changes only the edited field's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "common/profile_file.h"
#include "engine/profile_codec.h"
#include "engine/profile_flags.h"
#include "engine/profile_image.h"
#include "engine/profile_layouts.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/value_controls.h"
#include "resources/identity_dialogs.h"
#include "wire_layouts.h"

namespace qv::test {
namespace {

using namespace platform;
using Part = std::vector<uint8_t>;
using Parts = std::array<Part, 2>;

constexpr int kSeeds = 20;

// --- where the wire layouts carry what the normalisation list names ---

// A text slot (offsets in its part).
struct TextSlot {
  int part, at, width;
  bool wholeSlot;   // read whole (server and balance texts): bytes behind the text stay
  bool endsInSlot;  // the field is no wider than the slot: the text ends inside it
};

struct WireMap {
  std::vector<TextSlot> texts;
  int cfgWord = -1;     // part 1: the settings word
  int cfgWordT0 = -1;   // part 1: the oldest model's own settings word
  int voicePhone = -1;  // part 1: the oldest model's call number
  int zeroSpeed = -1;   // part 2
  int flags292 = -1;    // part 2
  int flags356 = -1;    // part 2
  int unusedFrom = -1;  // part 2: where the bytes that no field fills begin
};

// From the wire layouts; the effective type (9 and 10 for the type 5 variants).
WireMap WireMapOf(uint8_t type, uint32_t fw) {
  WireMap m;
  const auto text = [&](int part, int at, int width, bool wholeSlot, bool endsInSlot) {
    m.texts.push_back({part, at, width, wholeSlot, endsInSlot});
  };
  constexpr bool kWhole = true, kEnds = true, kCut = false, kWider = false;
  switch (type) {
    case 0:
      text(1, 8, 32, kCut, kWider);  // Apn1
      text(1, 40, 20, kCut, kEnds);  // Login1
      text(1, 60, 20, kCut, kEnds);  // Password1
      m.voicePhone = 84;
      m.cfgWordT0 = 92;
      m.cfgWord = 96;
      m.zeroSpeed = 51;
      break;
    case 3:
    case 4:
    case 5:
      text(1, 0, 20, kWhole, kEnds);  // ServerText
      text(1, 20, 32, kCut, kWider);  // Apn1
      text(1, 52, 18, kCut, kWider);  // Login1
      text(1, 70, 18, kCut, kWider);  // Password1
      m.cfgWord = type != 5 && fw <= 102 ? 104 : 100;
      if (type == 5 && fw >= 104) {
        text(1, 104, 32, kCut, kWider);  // Apn2
        text(1, 136, 18, kCut, kWider);  // Login2
        text(1, 154, 18, kCut, kWider);  // Password2
      }
      if (type == 3 && fw <= 102) {
        m.zeroSpeed = 55;
        break;
      }
      m.zeroSpeed = 59;
      m.flags292 = 73;
      text(2, 77, 8, kWhole, kEnds);  // BalanceText1
      if ((type == 4 && fw >= 207) || (type == 5 && fw >= 103)) m.flags356 = 124;
      if (type == 5 && fw == 103) m.unusedFrom = 138;
      if (type == 5 && fw >= 104) text(2, 138, 8, kWhole, kEnds);  // BalanceText2
      break;
    case 6:
      text(1, 0, 32, kCut, kWider);   // Ssid1
      text(1, 32, 20, kCut, kEnds);   // WifiKey1
      text(1, 52, 32, kCut, kWider);  // Ssid2
      text(1, 84, 20, kCut, kEnds);   // WifiKey2
      text(1, 104, 20, kCut, kEnds);  // WifiText
      m.cfgWord = 136;
      m.zeroSpeed = 71;
      break;
    case 7:
      text(1, 0, 32, kCut, kWider);     // Apn1
      text(1, 32, 18, kCut, kWider);    // Login1
      text(1, 50, 18, kCut, kWider);    // Password1
      text(1, 68, 32, kCut, kWider);    // Apn2
      text(1, 100, 18, kCut, kWider);   // Login2
      text(1, 118, 18, kCut, kWider);   // Password2
      text(1, 136, 20, kWhole, kEnds);  // ServerText
      text(1, 242, 8, kWhole, kEnds);   // BalanceText1
      text(1, 250, 8, kWhole, kEnds);   // BalanceText2
      m.cfgWord = 168;
      m.zeroSpeed = 99;
      break;
    case 10:
      text(1, 0, 32, kCut, kWider);    // Apn1
      text(1, 32, 18, kCut, kWider);   // Login1
      text(1, 50, 18, kCut, kWider);   // Password1
      text(1, 68, 20, kWhole, kEnds);  // ServerText
      m.zeroSpeed = 11;
      break;
    default:  // 9: ports, periods and the field-set word only
      break;
  }
  return m;
}

uint32_t GetBe(const Part& p, int at) {
  return uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 | p[at + 3];
}
void PutBe(Part& p, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[at + i] = uint8_t(v >> (24 - 8 * i));
}
uint32_t Bits(uint32_t word, int from, int width) { return word >> from & ((1u << width) - 1); }
uint32_t WithBits(uint32_t word, int from, int width, uint32_t value) {
  const uint32_t mask = ((1u << width) - 1) << from;
  return (word & ~mask) | (value << from & mask);
}

// A call number the voice page can show: filler nibbles 0xF, then at least
// three digits, not all 0.
bool ShowableNumber(const uint8_t* bcd) {
  int digits = 0;
  bool nonZero = false;
  for (int i = 0; i < 16; ++i) {
    const int nibble = i % 2 ? bcd[i / 2] & 15 : bcd[i / 2] >> 4;
    if (nibble == 15 && digits == 0) continue;
    if (nibble > 9) return false;
    ++digits;
    nonZero |= nibble != 0;
  }
  return digits >= 3 && nonZero;
}

// Where a profile field lies on the wire of a layout: its part and offset
// there, part 0 when neither part carries it.
struct Slot {
  int part = 0;
  int at = 0;
};
Slot SlotOf(uint8_t effType, uint32_t fw, size_t field) {
  for (int part = 1; part <= 2; ++part) {
    const profile_wire::Choice choice = profile_wire::ChooseLayout(part, effType, fw);
    if (!choice.layout) continue;
    for (const profile_wire::Block& block : choice.layout->blocks)
      for (int k = 0; k < block.count; ++k)
        if (block.fields[k].field == field && block.fields[k].width > 0) return {part, block.base + block.fields[k].at};
  }
  return {};
}

// --- the mask: one row per row of docs/profile-normalisations.md ---

struct Held {
  const WireLayout& layout;
  uint8_t effType;
  const WireMap& map;
  const Parts& wire;
};

struct MaskRow {
  const char* docsRow;                            // the row's first column in docs/profile-normalisations.md
  std::function<void(const Held&, Parts&)> wire;  // on the parts written
  std::function<void(const Held&, ProfileImage&)> file = nullptr;  // on the .qvp saved
};

constexpr int kImageZeroSpeed = 294, kImageAudioAux = 201, kImageSpeakerLevel = 204, kImageVoicePhoneIntl = 207,
              kImageVoicePhone = 192, kImageInput236 = 250, kImageFlags288 = 300, kImageFlags292 = 304;

uint32_t GetLe(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutLe(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

const MaskRow kMask[] = {
    {"`ZeroSpeed`",
     [](const Held& h, Parts& w) {
       if (h.map.zeroSpeed >= 0) w[1][h.map.zeroSpeed] = 2;
     },
     [](const Held&, ProfileImage& f) { f.Bytes[kImageZeroSpeed] = 2; }},
    {"`AudioAux`",  // the volume slider shows SpeakerLevel, settings word bits 9-11
     [](const Held& h, Parts& w) {
       if (h.map.cfgWordT0 < 0) return;
       const uint32_t volume = Bits(GetBe(h.wire[0], h.map.cfgWord), 9, 3);
       PutBe(w[0], h.map.cfgWordT0, WithBits(GetBe(w[0], h.map.cfgWordT0), 3, 3, volume));
     },
     [](const Held& h, ProfileImage& f) {
       if (h.layout.type != 6) f.Bytes[kImageAudioAux] = f.Bytes[kImageSpeakerLevel];  // every voice page
     }},
    {"the oldest model's own settings word",
     [](const Held& h, Parts& w) {
       if (h.map.cfgWordT0 < 0) return;
       const uint32_t cfg = GetBe(h.wire[0], h.map.cfgWord);
       uint32_t word = GetBe(w[0], h.map.cfgWordT0) & 0x1FFFFF;  // bits 21-31: 0
       word = WithBits(word, 0, 3, Bits(cfg, 3, 3));             // AnswerRing
       word = WithBits(word, 10, 3, Bits(cfg, 6, 3));            // MicLevel
       word = WithBits(word, 13, 3, Bits(cfg, 9, 3));            // SpeakerLevel
       word = WithBits(word, 16, 3, Bits(cfg, 12, 3));           // EchoAttenuation
       word = WithBits(word, 19, 2, Bits(cfg, 15, 2));           // EchoMode
       PutBe(w[0], h.map.cfgWordT0, word);
     }},
    {"`VoicePhoneIntl` on the oldest model's voice page",
     [](const Held& h, Parts& w) {
       if (h.map.voicePhone < 0 || ShowableNumber(&h.wire[0][h.map.voicePhone])) return;
       PutBe(w[0], h.map.cfgWord, GetBe(w[0], h.map.cfgWord) & ~1u);
     },
     [](const Held& h, ProfileImage& f) {
       if (h.layout.type == 0 && !ShowableNumber(&f.Bytes[kImageVoicePhone])) f.Bytes[kImageVoicePhoneIntl] = 0;
     }},
    {"Settings word bits 18-31",
     [](const Held& h, Parts& w) {
       if (h.map.cfgWord >= 0) PutBe(w[0], h.map.cfgWord, GetBe(w[0], h.map.cfgWord) & 0x3FFFF);
     }},
    {"Text slots: the bytes behind a text's end",
     [](const Held& h, Parts& w) {
       for (const TextSlot& t : h.map.texts) {
         if (t.wholeSlot) continue;
         Part& part = w[t.part - 1];
         const auto begin = part.begin() + t.at, end = begin + t.width;
         std::fill(std::find(begin, end, 0), end, 0);
       }
     }},
    {"Text slots: the last byte of a text that fills its slot",
     [](const Held& h, Parts& w) {
       for (const TextSlot& t : h.map.texts)
         if (t.endsInSlot) w[t.part - 1][t.at + t.width - 1] = 0;
     }},
    {"`SensorPolling`",
     [](const Held& h, Parts& w) {
       if ((h.effType == 0 || h.effType == 3) && h.map.flags292 >= 0)
         PutBe(w[1], h.map.flags292, GetBe(w[1], h.map.flags292) & ~(1u << 9));
     }},
    {"Camera settings",
     [](const Held& h, Parts& w) {
       if (h.effType == 4 && h.layout.fw >= 207) PutBe(w[1], h.map.flags356, GetBe(w[1], h.map.flags356) & ~0xFFFFFu);
     }},
    {"`Pin1` in part 1 of type 4 up to firmware 102",  // part 2 carries it too, at its start
     [](const Held& h, Parts& w) {
       if (h.effType == 4 && h.layout.fw <= 102) std::copy_n(h.wire[1].begin(), 4, w[0].begin() + 92);
     }},
    {"The older places of the extended flags, in the .qvp of device code 10", nullptr,
     [](const Held& h, ProfileImage& f) {
       if (h.effType != 10) return;
       const uint32_t ext = GetBe(h.wire[1], 0);
       const auto change = [&](int at, int from, int width, uint32_t value) {
         uint32_t word = GetLe(f.Bytes + at);
         PutLe(f.Bytes + at, WithBits(word, from, width, value));
       };
       change(kImageFlags288, 17, 11, Bits(ext, 0, 11));  // economy
       change(kImageFlags292, 11, 2, Bits(ext, 11, 2));   // TCP time-out
       change(kImageInput236, 10, 4, Bits(ext, 13, 4));   // the four recording switches
     }},
    {"Part 2 bytes 138-145 of type 5 at firmware 103",
     [](const Held& h, Parts& w) {
       if (h.map.unusedFrom >= 0) std::fill(w[1].begin() + h.map.unusedFrom, w[1].end(), 0);
     }},
};

Parts ExpectedWrite(const Held& held) {
  Parts want = held.wire;
  for (const MaskRow& row : kMask)
    if (row.wire) row.wire(held, want);
  return want;
}

ProfileImage ExpectedFile(const Held& held, const QVDRV_Profile_t& read) {
  ProfileImage image{};
  SaveProfileImage(image, read);
  for (const MaskRow& row : kMask)
    if (row.file) row.file(held, image);
  return image;
}

// --- the controller's parts ---

// Seeded random bytes. A text slot holds a text of random length and
// characters; one seed in two leaves random bytes behind its end, the other
// zeros, as a writer of the format leaves them. Type 0's login and password
// end inside their slot: one that fills it is refused by the write.
Parts RandomParts(uint8_t effType, uint32_t fw, uint32_t seed) {
  std::mt19937 random(seed);
  Parts parts{Part(ProfilPart1Size(effType, fw)), Part(ProfilPart2Size(effType, fw))};
  for (Part& part : parts)
    for (uint8_t& b : part) b = static_cast<uint8_t>(random());
  for (const TextSlot& t : WireMapOf(effType, fw).texts) {
    uint8_t* slot = parts[t.part - 1].data() + t.at;
    const int most = effType == 0 && t.at >= 40 ? t.width - 1 : t.width;
    const int length = static_cast<int>(random() % (most + 1));
    for (int i = 0; i < length; ++i) slot[i] = static_cast<uint8_t>(1 + random() % 255);
    if (length < t.width) slot[length] = 0;
    if (seed % 2)
      for (int i = length; i < t.width; ++i) slot[i] = 0;
  }
  return parts;
}

// "part 2 byte 40 (profile 236 +0): 12 -> 13" for each byte that differs.
std::string Differences(const Part& want, const Part& taken, int part, uint8_t effType, uint32_t fw) {
  std::ostringstream out;
  if (want.size() != taken.size()) out << "part " << part << " size " << want.size() << " -> " << taken.size() << "\n";
  const profile_wire::Choice choice = profile_wire::ChooseLayout(part, effType, fw);
  for (size_t i = 0; i < want.size() && i < taken.size(); ++i) {
    if (want[i] == taken[i]) continue;
    out << "part " << part << " byte " << i;
    if (choice.layout) {
      for (const profile_wire::Block& block : choice.layout->blocks)
        for (int k = 0; k < block.count; ++k) {
          const profile_wire::Field& f = block.fields[k];
          const size_t at = size_t(block.base) + f.at;
          if (i >= at && i < at + f.width) out << " (profile " << f.field << " +" << (i - at) << ")";
        }
    }
    out << ": want " << int(want[i]) << ", taken " << int(taken[i]) << "\n";
  }
  return out.str();
}

// --- the user's actions, reported as the controls report them ---

QVDRV_Flags_t FlagsOf(const QVDRV_Profile_t& p) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, p);
  return flags;
}

// What an edit makes of the wire: the word at a field's slot, changed.
using WordEdit = std::function<uint32_t(uint32_t)>;
struct WireEdit {
  size_t field;
  int width;  // 2 or 4 bytes, big-endian
  WordEdit change;
};
WireEdit Word32(size_t field, WordEdit change) { return {field, 4, std::move(change)}; }
WireEdit Word16(size_t field, uint16_t value) {
  return {field, 2, [value](uint32_t) { return value; }};
}
WordEdit FlipBit(int bit) {
  return [bit](uint32_t w) { return w ^ 1u << bit; };
}

// One edit of one page: what the user does on the page, given the profile
// it shows, and what that makes of the parts written.
struct PageEdit {
  int page;
  std::function<void(HWND, const QVDRV_Profile_t&)> edit;
  std::function<void(const Held&, Parts&)> expect;
};

// An edit of one numeric field wherever the layout carries it.
std::function<void(const Held&, Parts&)> Field(WireEdit e) {
  return [e](const Held& h, Parts& w) {
    const Slot slot = SlotOf(h.effType, h.layout.fw, e.field);
    if (!slot.part) return;
    Part& part = w[slot.part - 1];
    if (e.width == 4) {
      PutBe(part, slot.at, e.change(GetBe(part, slot.at)));
    } else {
      const uint32_t v = e.change(uint32_t(part[slot.at]) << 8 | part[slot.at + 1]);
      part[slot.at] = uint8_t(v >> 8);
      part[slot.at + 1] = uint8_t(v);
    }
  };
}

#define AT(name) offsetof(QVDRV_Profile_t, name)

const PageEdit kPageEdits[] = {
    // main pages: the freeze box
    {132, [](HWND h, const QVDRV_Profile_t&) { Toggle(h, 1086); }, Field(Word32(AT(Flags288), FlipBit(11)))},
    {191, [](HWND h, const QVDRV_Profile_t&) { Toggle(h, 1086); }, Field(Word32(AT(Flags288), FlipBit(11)))},
    {214, [](HWND h, const QVDRV_Profile_t&) { Toggle(h, 1086); }, Field(Word32(AT(Flags288), FlipBit(11)))},
    // recording pages: the period
    {131, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1007, "1234"); }, Field(Word16(AT(RecPeriod), 1234))},
    {190, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1007, "1234"); }, Field(Word16(AT(RecPeriod), 1234))},
    // server pages: the main port
    {130, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1177, "4321"); }, Field(Word16(AT(ServerPort), 4321))},
    {189, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1177, "4321"); }, Field(Word16(AT(ServerPort), 4321))},
    {212, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1177, "4321"); },
     Field(Word16(AT(WifiServerPort), 4321))},
    // SIM and access points
    {207, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1019, "15"); }, Field(Word16(AT(GprsSession), 30))},
    {211, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1022, "net-1"); },
     [](const Held& h, Parts& w) {
       const Slot slot = SlotOf(h.effType, h.layout.fw, AT(Ssid1));
       if (!slot.part) return;
       uint8_t* text = w[slot.part - 1].data() + slot.at;
       std::memset(text, 0, 32);
       std::memcpy(text, "net-1", 5);
     }},
    // SMS pages: channel 1's distance
    {133, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1015, "4321"); },
     Field(Word16(AT(SmsPeriod1A), 4321))},
    {188, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1015, "4321"); },
     Field(Word16(AT(SmsPeriod1A), 4321))},
    // voice pages: the echo attenuation slider, settings word bits 12-14
    // (and bits 16-18 of the oldest model's own word, which follows it)
    {155, [](HWND h, const QVDRV_Profile_t& p) { Slide(h, 1127, (p.EchoAttenuation + 1) % 8); },
     [](const Held& h, Parts& w) {
       const uint32_t next = (Bits(GetBe(h.wire[0], h.map.cfgWord), 12, 3) + 1) % 8;
       PutBe(w[0], h.map.cfgWord, WithBits(GetBe(w[0], h.map.cfgWord), 12, 3, next));
       PutBe(w[0], h.map.cfgWordT0, WithBits(GetBe(w[0], h.map.cfgWordT0), 16, 3, next));
     }},
    {187, [](HWND h, const QVDRV_Profile_t& p) { Slide(h, 1127, (p.EchoAttenuation + 1) % 8); },
     [](const Held& h, Parts& w) {
       if (h.map.cfgWord < 0) return;
       const uint32_t next = (Bits(GetBe(h.wire[0], h.map.cfgWord), 12, 3) + 1) % 8;
       PutBe(w[0], h.map.cfgWord, WithBits(GetBe(w[0], h.map.cfgWord), 12, 3, next));
     }},
    // inputs pages
    {160, [](HWND h, const QVDRV_Profile_t& p) { Choose(h, 1123, FlagsOf(p).In1Mode == 0 ? 1 : 0); },
     Field(Word32(AT(Flags288), [](uint32_t w) { return WithBits(w, 1, 2, Bits(w, 1, 2) == 0 ? 1 : 0); }))},
    {186, [](HWND h, const QVDRV_Profile_t&) { Toggle(h, 1334); }, Field(Word32(AT(Flags356), FlipBit(27)))},
    // outputs and peripherals
    {196, [](HWND h, const QVDRV_Profile_t& p) { Choose(h, 1219, FlagsOf(p).Out1Combine ^ 1); },
     Field(Word32(AT(OutCondWord), FlipBit(15)))},
    {194, [](HWND h, const QVDRV_Profile_t&) { SetDlgItemText(h, 1040, "1A2B3C4D"); },
     Field(Word32(AT(IButtonKey1), [](uint32_t) { return 0x1A2B3C4Du; }))},
};

#undef AT

class UnchangedWrite : public MainDialogFixture, public ::testing::WithParamInterface<WireLayout> {
 protected:
  CQuorvelRSetupDlg& StartOn(const WireLayout& layout) {
    Controller(LayoutController(layout));
    port_->With([&](emu::ControllerEmulator& e) {
      effType_ = e.ProfileType();
      fw_ = e.Config().fw;
    });
    map_ = WireMapOf(effType_, fw_);
    CQuorvelRSetupDlg& dlg = Start();
    EXPECT_TRUE(WaitFor([&] { return dlg.TabHost().Kind() == ModelKind{layout.type}; }));
    EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
    return dlg;
  }

  // The controller takes the parts of seed; the main dialog reads them.
  void ReadSeed(CQuorvelRSetupDlg& dlg, uint32_t seed) {
    held_ = RandomParts(effType_, fw_, seed);
    port_->With([&](emu::ControllerEmulator& e) { e.HoldParts(held_[0], held_[1]); });
    dlg.OnBnClickedReadProfile();
    read_ = dlg.WorkingProfile();
  }
  Held HeldNow() const { return {GetParam(), effType_, map_, held_}; }

  // Writes and returns what differs from the expected parts, "" when none.
  std::string WriteAndCompare(CQuorvelRSetupDlg& dlg, const Parts& want) {
    const size_t boxesBefore = boxes_.Texts().size();
    dlg.OnBnClickedWriteProfile();
    const std::vector<std::string> texts = boxes_.Texts();
    if (texts.size() != boxesBefore + 1 || texts.back() != kWriteOk)
      return "the write did not succeed: " + (texts.size() > boxesBefore ? texts.back() : std::string("no box"));
    std::string diff;
    for (int part = 1; part <= 2; ++part) {
      Part taken;
      port_->With([&](emu::ControllerEmulator& e) { taken = e.LastProfilTaken(part); });
      diff += Differences(want[part - 1], taken, part, effType_, fw_);
    }
    return diff;
  }

  // Saves the working profile as a .qvp file and returns what differs from
  // the expected image, "" when none.
  std::string SaveAndCompare(CQuorvelRSetupDlg& dlg, const std::string& name, const ProfileImage& want) {
    {
      ScopedModalHook hook([name](CDialog& d) {
        if (d.Template().id != resources::kProfileNameDialog) return;
        SetDlgItemText(d.GetSafeHwnd(), resources::kProfileNameEdit, name);
        SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      });
      dlg.OnBnClickedSaveProfile();
    }
    const std::string file = ReadAll(folder_ / (name + ".qvp"));
    if (file.size() != kProfileImageSize) return "no profile file";
    std::ostringstream out;
    for (size_t i = 0; i + 4 < kProfileImageSize; ++i)  // the CRC follows what differs
      if (uint8_t(file[i]) != want.Bytes[i])
        out << "image byte " << i << ": want " << int(want.Bytes[i]) << ", saved " << int(uint8_t(file[i])) << "\n";
    QVDRV_Profile_t loaded{};
    if (!ReadProfileFile(folder_ / (name + ".qvp"), loaded)) out << "the file does not load\n";
    return out.str();
  }

  uint8_t effType_ = 0;
  uint32_t fw_ = 0;
  WireMap map_;
  Parts held_;
  QVDRV_Profile_t read_{};
};

TEST_P(UnchangedWrite, GivesBackEveryByteTheControllerHeld) {
  CQuorvelRSetupDlg& dlg = StartOn(GetParam());
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ReadSeed(dlg, seed);
    const Held held = HeldNow();
    EXPECT_EQ(WriteAndCompare(dlg, ExpectedWrite(held)), "");
    EXPECT_EQ(SaveAndCompare(dlg, "seed" + std::to_string(seed), ExpectedFile(held, read_)), "");
  }
}

// One edit per page of the model's tab set: only the edited field's bytes
// differ from what the controller held.
TEST_P(UnchangedWrite, OneEditChangesOnlyTheEditedField) {
  CQuorvelRSetupDlg& dlg = StartOn(GetParam());
  const std::vector<int> pages = dlg.TabHost().TabPages();
  uint32_t seed = 1000;
  for (const PageEdit& e : kPageEdits) {
    if (std::find(pages.begin(), pages.end(), e.page) == pages.end()) continue;
    SCOPED_TRACE(e.page);
    ReadSeed(dlg, ++seed);
    CQvPage* page = &Page(dlg, e.page);
    ASSERT_NE(page, nullptr);
    e.edit(page->GetSafeHwnd(), read_);
    const Held held = HeldNow();
    Parts want = ExpectedWrite(held);
    e.expect(held, want);
    EXPECT_EQ(WriteAndCompare(dlg, want), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, UnchangedWrite, ::testing::ValuesIn(kWireLayouts),
                         [](const ::testing::TestParamInfo<WireLayout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
