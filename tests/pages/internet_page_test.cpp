// The internet page of the GSM and ST models (dialog 189): template, the
// unchanged round trip, provider matching, report sizes, model options,
// number edits, refusals, the save order of the report record and messages.
#include <unistd.h>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QFont>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/profile_rpt_fields.h"
#include "engine/profile_text.h"
#include "internet_page_captions.h"
#include "page_fixture.h"
#include "pages/internet_page.h"
#include "pages/page_factory.h"
#include "pages/report_boxes.h"
#include "platform/codepage.h"
#include "resources/internet_page_dialog.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::internet_page;
using pages_test::SetField;

using Texts = std::vector<std::string>;

// Drives the internet page through its window controls and judges it by what the controls show and
// by the bytes a save leaves in the profile record. The fixture feeds the page a short provider
// list before the window is made. A typical test then loads a seeded profile, acts as a user on
// the controls, saves into a copy of the same profile and compares the two. Loading comes first
// because the controls hold the state that the save reads. The array names the composition boxes,
// whose states decide the report sizes.
constexpr int kComposition[] = {1057, 1058, 1059, 1073, 1074, 1062, 1061, 1060, 1071, 1069, 1068, 1072, 1075,
                                1076, 1077, 1078, 1079, 1080, 1081, 1086, 1087, 1088, 1083, 1084, 1085, 1089};

// The providers every page of these tests reads: 0 and 2 share an address,
// 1 and 2 the address and port; 3 differs from 4 only in case.
const char kProviderFile[] =
    "[PROVIDER=Zeros]\r\nIP=010.000.000.001\r\nPORT=20200\r\n"
    "[PROVIDER=First]\r\nIP=10.0.0.1\r\nPORT=20200\r\n"
    "[PROVIDER=Second]\r\nIP=10.0.0.1\r\nPORT=20200\r\n"
    "[PROVIDER=Upper]\r\nIP=GPS.example.org\r\nPORT=7\r\n"
    "[PROVIDER=\xD0\xE5\xE3\xE8\xEE\xED]\r\nIP=gps.example.org\r\nPORT=7\r\n"  // "Регион"
    "[PROVIDER=Host]\r\nIP=aux.example.org\r\nPORT=30\r\n"
    "[PROVIDER=BigPort]\r\nIP=10.1.1.1\r\nPORT=70000\r\n"
    "[PROVIDER=Long]\r\nIP=gps.tracking.example\r\nPORT=40\r\n";
// Indexes in the server combos, not in the file: items 0 and 1 are the two fixed kinds, so
// provider n of the file, counted from 0, is item n + 2. Zeros is the first provider and therefore
// 2. A provider added in the middle of the text shifts the numbers after it.
constexpr int kZeros = 2, kFirst = 3, kSecond = 4, kUpper = 5, kRegion = 6, kHost = 7, kBigPort = 8, kLong = 9;

// The record starts zeroed and the converter fills it from the profile, so two profiles can be
// compared bit by bit with RptFieldBit instead of by their packed bytes.
QVDRV_RptFields_t RptOf(const QVDRV_Profile_t& p) {
  QVDRV_RptFields_t rpt{};
  ProfileToRptFields(rpt, p);
  return rpt;
}

// A seeded profile with a valid server text.
QVDRV_Profile_t InternetProfile(uint32_t seed) {
  // The seed decides the rest of the record, but the server text goes through an edit on its way
  // back. This one has 15 characters and is accepted, while the 20 characters used further down
  // are refused.
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  SetField(p.ServerText, "gps.example.net");
  return p;
}

// Adds to the shared page fixture the provider file and the clicks, states and fonts that the
// internet page needs. The page object exists before SetUp, which is why providers can be handed
// to it ahead of its window.
class InternetPage : public pages_test::PageTest<CQV3Tab3_Internet> {
 public:
  void SetUp() override {
    // A name of this process's own: the tests run side by side.
    path_ = ::testing::TempDir() + "internet_page_provider_" + std::to_string(::getpid()) + ".ini";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // page opens the file. Binary mode keeps the CR LF pairs as written.
    std::ofstream(path_, std::ios::binary) << kProviderFile;
    // The page reads the list during this call: the file is deleted on the next line, yet the
    // combos list its providers. The base SetUp comes last so that the list is there when the
    // combos are filled.
    page.SetProviderFile(path_);
    std::remove(path_.c_str());
    PageTest::SetUp();
  }
  // A click as the user makes it: the box toggles itself unless it is manual.
  void UserClick(int id) {
    // Qt widgets may be touched only on the GUI thread. The static cast checks nothing, so the id
    // must belong to a button.
    RunOnGuiThread([&] { static_cast<QAbstractButton*>(detail::WidgetOf(GetDlgItem(h, id)))->click(); });
  }
  UINT State(int id) const { return IsDlgButtonChecked(h, id); }
  void ChangeIpField() {
    // Imitates the notification that an IP address control sends when one of its fields changes,
    // without changing the text. The header may live on the stack because SendMessage returns
    // after the message is handled.
    NMHDR hdr{GetDlgItem(h, kAuxAddressIp), static_cast<UINT_PTR>(kAuxAddressIp), IPN_FIELDCHANGED};
    SendMessage(h, WM_NOTIFY, kAuxAddressIp, reinterpret_cast<LPARAM>(&hdr));
  }
  QFont FontOf(int id) const {
    QFont f;
    RunOnGuiThread([&] { f = detail::WidgetOf(GetDlgItem(h, id))->font(); });
    return f;
  }
  // Every composition box checked or unchecked, then the sizes for the type.
  std::pair<std::string, std::string> SizesWithAll(bool checked, int type) {
    // The boxes go first and the model second, so the two texts read afterwards reflect both. The
    // Drovik size is the first of the pair, the Wialon size the second.
    for (int id : kComposition) SetCheck(id, checked);
    page.SetDeviceModel(type);
    return {Text(kDrovikSizeText), Text(kWialonSizeText)};
  }

  std::string path_;
};

TEST(InternetPageTemplate, ControlsCaptionsAndItems) {
  const DialogTemplate* tpl = FindPageTemplate(189);
  ASSERT_NE(tpl, nullptr);
  std::map<int, const ControlTemplate*> byId;
  // A later control with the same id would replace an earlier one here, so the map proves that an
  // id is present, not that it is unique.
  for (const ControlTemplate* c : ControlsOf(*tpl)) byId[c->id] = c;
  for (int id : {1036, 1037, 1038, 1191, 1192, 1026, 1070, 1082, 1154, 32781, 1232, 1233, 1234,
                 1020, 1177, 1178, 1021, 1025, 1027, 1028, 1172, 1173, 1174,  1175, 1228})
    EXPECT_TRUE(byId.count(id)) << id;
  // These ids are looked up with at() below, which throws for an absent key, so an absent one
  // stops the test here with its number.
  for (int id : kComposition) ASSERT_TRUE(byId.count(id)) << id;
  // Keeps just the two style bits that decide how a click behaves. A result of 0 means the box
  // toggles itself and has two states.
  const auto flags = [&](int id) { return byId.at(id)->flags & (style::Manual | style::ThreeState); };
  for (int id : {1063, 1064, 1065, 1066, 1067}) EXPECT_EQ(flags(id), style::Manual | style::ThreeState) << id;
  for (int id : {1057, 1058, 1059, 1073, 1074}) EXPECT_EQ(flags(id), 0u) << id;
  EXPECT_EQ(flags(1060), style::Manual);
  for (int id : kComposition) {
    // Of the 26 composition boxes five toggle themselves and 1060 is manual with two states. The
    // remaining 20 are manual with a third, grey state, which the page uses for a box that a click
    // must not change.
    if (id != 1060 && id != 1057 && id != 1058 && id != 1059 && id != 1073 && id != 1074) {
      EXPECT_EQ(flags(id), style::Manual | style::ThreeState) << id;
    }
  }
  EXPECT_EQ(byId.at(1038)->items, (Texts{"2", "4", "7", "10"}));
  EXPECT_EQ(byId.at(1191)->items, (Texts{"AN1", "Внешнее питание"}));
  EXPECT_EQ(byId.at(1192)->items, (Texts{"AN2", "Зажигание"}));
  EXPECT_EQ(byId.at(1036)->items, (Texts{"Система \"Drovik\"", "Произвольный сервер \"Gurtam\""}));
  EXPECT_EQ(byId.at(1021)->limit, 2);
  EXPECT_EQ(byId.at(1025)->limit, 2);
  for (int id : {1177, 1178, 1021, 1025}) EXPECT_TRUE(byId.at(id)->flags & style::Number) << id;
  const std::pair<int, const char*> captions[] = {
      {1089, "Ускорение по осям"},
      {1228, "Протокол передачи: "},
      {32781, "После передачи текущих отчетов, либо при любой ошибке по TCP"},
  };
  for (const auto& [id, text] : captions) EXPECT_EQ(byId.at(id)->text, text) << id;
  for (const auto& [id, text] : pages_test::kSharedInternetCaptions) EXPECT_EQ(byId.at(id)->text, text) << id;
  // These captions are looked up by their text, wherever they stand in the template, so their
  // order is left open here.
  const Texts captionsOfGroups = pages_test::CaptionsOf(*tpl);
  for (const char* t : {"Адрес \"ОСНОВНОЙ\"", "Адрес \"ВСПОМОГАТЕЛЬНЫЙ\"", "Размер отчета, байт",
                        "Drovik:", "Виалон:", "Передавать отчеты пакетами по:",
                        "Тайм-аут на установление TCP соединения:", "Счетчик/частота :", "Показания датчиков LLS:"})
    EXPECT_NE(std::find(captionsOfGroups.begin(), captionsOfGroups.end(), t), captionsOfGroups.end()) << t;
}

TEST_F(InternetPage, InitialisationFillsCombosAndStyles) {
  EXPECT_EQ(Items(kMainKindCombo), (Texts{"Система \"Drovik\"", "Произвольный сервер \"Gurtam\"", "Zeros", "First",
                                          "Second", "Upper", "Регион", "Host", "BigPort", "Long"}));
  EXPECT_EQ(Items(kAuxKindCombo), Items(kMainKindCombo));
  // The fixed boxes stand in the grey state as soon as the page exists, before any profile is
  // loaded.
  for (int id : kFixedBoxes) EXPECT_EQ(State(id), BST_INDETERMINATE) << id;
  EXPECT_TRUE(FontOf(kDrovikSizeText).bold());
  EXPECT_TRUE(FontOf(kWialonSizeText).bold());
  for (int id : {kTransferCaption, kToAuxCaption, kToMainCaption}) {
    EXPECT_TRUE(FontOf(id).underline()) << id;
    EXPECT_FALSE(FontOf(id).bold()) << id;
  }
  EXPECT_EQ(TextColor(kStopGprsNotice), RGB(220, 0, 0));
  page.ShowStopGprsNotice(false);
  EXPECT_FALSE(Shown(kStopGprsNotice));
  page.ShowStopGprsNotice(true);
  EXPECT_TRUE(Shown(kStopGprsNotice));
}

TEST_F(InternetPage, AnUnchangedSaveGivesEveryByteBackButTheNamedNormalisations) {
  for (int type : {3, 4, 5, 7}) {
    page.SetDeviceModel(type);
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
      // Seed and type together give 16 different profiles: seed 2 with type 5 makes 25, seed 3
      // with type 7 makes 37. A failure therefore names one reproducible record.
      const QVDRV_Profile_t p = InternetProfile(seed * 10 + static_cast<uint32_t>(type));
      QVDRV_Profile_t saved{};
      ASSERT_TRUE(LoadSave(p, saved));
      // The comparison yields the offsets that differ, so a failure prints which bytes of the
      // record moved.
      EXPECT_EQ(pages_test::DifferentBytes(saved, p), std::vector<size_t>{}) << type << " " << seed;
      // A second round changes nothing more.
      QVDRV_Profile_t again{};
      ASSERT_TRUE(LoadSave(saved, again));
      EXPECT_TRUE(pages_test::SameBytes(saved, again));
    }
  }
  // With providers chosen for both servers.
  QVDRV_Profile_t p = InternetProfile(99);
  SetField(p.ServerText, "10.0.0.1");
  p.ServerPort = 20200;
  p.MainProtocol = 1;
  // The address is held with its first octet in the top byte: 0x0A000001 is 10.0.0.1. Both servers
  // now fit the providers First and Second alike, and the lower item wins. Zeros is not taken
  // because its text differs.
  p.AuxServerIp = 0x0A000001;
  p.AuxServerPort = 20200;
  p.AuxProtocol = 1;
  QVDRV_Profile_t saved{};
  ASSERT_TRUE(LoadSave(p, saved));
  EXPECT_EQ(Sel(kMainKindCombo), kFirst);
  EXPECT_EQ(Sel(kAuxKindCombo), kFirst);
  EXPECT_TRUE(pages_test::SameBytes(saved, p));
}

TEST_F(InternetPage, ProvidersMatchByExactAddressAndPort) {
  struct Case {
    const char* what;
    int protocol;
    std::string text;
    uint16_t port;
    uint32_t auxIp;
    int main, aux;
  } cases[] = {
      {"protocol 0", 0, "10.0.0.1", 20200, 0x0A000001, 0, 0},
      {"first of two equal; aux 10.0.0.1 is not 010.000.000.001", 1, "10.0.0.1", 20200, 0x0A000001, kFirst, kFirst},
      {"same address, other port", 1, "10.0.0.1", 20201, 0x0A000002, 1, 1},
      {"case matters", 1, "gps.example.org", 7, 0x0A000001, kRegion, 1},
      {"case matters, upper", 1, "GPS.example.org", 7, 0x0A000001, kUpper, 1},
      {"the zeros text as typed", 1, "010.000.000.001", 20200, 0x0A000001, kZeros, kFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDRV_Profile_t p = InternetProfile(5);
    SetField(p.ServerText, c.text);
    p.ServerPort = c.port;
    p.MainProtocol = static_cast<uint8_t>(c.protocol);
    p.AuxServerIp = c.auxIp;
    p.AuxServerPort = c.port;
    p.AuxProtocol = static_cast<uint8_t>(c.protocol);
    // Without this bit the auxiliary controls would be grey and the last two checks of the loop
    // would fail for a reason that has nothing to do with matching.
    pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.AuxServerOn = 1; });
    // This concerns the row with port 20201. There the main server has a provider's address but
    // the wrong port, and the auxiliary one gets the right port with the address 10.0.0.2. Each
    // half of the match is thus shown to be necessary.
    if (c.main == 1) p.AuxServerPort = 20200;  // the aux address alone decides
    page.LoadFromProfile(p);
    EXPECT_EQ(Sel(kMainKindCombo), c.main);
    EXPECT_EQ(Sel(kAuxKindCombo), c.aux);
    EXPECT_EQ(Text(kMainAddressEdit), c.text);
    // A provider owns its address and port, so the main edits are open at items 0 and 1 and locked
    // from 2 upwards.
    EXPECT_EQ(Enabled(kMainAddressEdit), c.main < 2);
    EXPECT_EQ(Enabled(kMainPortEdit), c.main < 2);
    // The auxiliary controls follow box 1228 whatever the combo selects.
    EXPECT_TRUE(Enabled(kAuxAddressIp));
    EXPECT_TRUE(Enabled(kAuxPortEdit));
  }
}

TEST_F(InternetPage, ChoosingAProviderFillsAndLocksTheServerFields) {
  page.LoadFromProfile(InternetProfile(6));
  Choose(kMainKindCombo, kRegion);
  EXPECT_EQ(Text(kMainAddressEdit), "gps.example.org");
  EXPECT_EQ(Text(kMainPortEdit), "7");
  EXPECT_FALSE(Enabled(kMainAddressEdit));
  Choose(kMainKindCombo, 1);
  EXPECT_TRUE(Enabled(kMainAddressEdit));
  EXPECT_EQ(Text(kMainAddressEdit), "gps.example.org");  // left as it was
  // Second has the same address and port as First. The profile receives the numbers and not the
  // provider's name, so loading it again would show First, the earlier of the two.
  Choose(kAuxKindCombo, kSecond);
  EXPECT_EQ(Text(kAuxAddressIp), "10.0.0.1");
  EXPECT_EQ(Text(kAuxPortEdit), "20200");
  QVDRV_Profile_t p = InternetProfile(6);
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(p.AuxServerIp, 0x0A000001u);
  EXPECT_EQ(p.AuxServerPort, 20200);
  EXPECT_EQ(p.AuxProtocol, 1);
  EXPECT_STREQ(p.ServerText, "gps.example.org");
  EXPECT_EQ(p.ServerPort, 7);
  EXPECT_NE(p.MainProtocol, 0);  // any byte but 0 is the arbitrary server: the stored one stays
}

TEST_F(InternetPage, ChosenProvidersThatCannotBeStoredAreRefused) {
  struct Case {
    const char* what;
    int combo, item;
  } cases[] = {
      {"aux provider given by host name", kAuxKindCombo, kHost},
      {"aux provider port above 16 bits", kAuxKindCombo, kBigPort},
      {"main provider port above 16 bits", kMainKindCombo, kBigPort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QVDRV_Profile_t p = InternetProfile(7);
    page.LoadFromProfile(p);
    Choose(c.combo, c.item);
    // The target starts as a copy of the loaded profile, so a refused save that had already
    // written something would show up as a changed byte.
    QVDRV_Profile_t saved = p;
    EXPECT_FALSE(page.SaveToProfile(saved));
    EXPECT_TRUE(pages_test::SameBytes(saved, p));
  }
}

TEST_F(InternetPage, ALongServerTextStopsTheSaveAfterThePortsAndReportsOnConnect) {
  for (const bool byProvider : {false, true}) {
    SCOPED_TRACE(byProvider ? "provider" : "typed");
    const QVDRV_Profile_t p = InternetProfile(8);
    page.LoadFromProfile(p);
    if (byProvider) {
      Choose(kMainKindCombo, kLong);
    } else {
      Type(kMainAddressEdit, "gps.tracking.example");  // 20 characters
      Type(kMainPortEdit, "40");
    }
    Type(kAuxPortEdit, "41");
    // The box has the opposite sense of the field: checked means 0 is stored. Checking it exactly
    // when the field is nonzero therefore reverses the stored value, which the expected record
    // below repeats.
    SetCheck(kNoReportsOnConnectCheck, p.ReportsOnConnect != 0);  // flipped
    Type(kEconomyBatchEdit, "1");
    Type(kAuxCountEdit, "9");
    QVDRV_Profile_t saved = p;
    EXPECT_FALSE(page.SaveToProfile(saved));
    // The save writes in a fixed order. Both ports and the reports-on-connect byte are stored
    // before the server text is refused; the economy batch and the auxiliary count come later and
    // keep their old values. A save that returns false may thus leave a partly written record.
    QVDRV_Profile_t want = p;
    want.ServerPort = 40;
    want.AuxServerPort = 41;
    want.ReportsOnConnect = p.ReportsOnConnect != 0 ? 0 : 1;
    EXPECT_TRUE(pages_test::SameBytes(saved, want));
  }
}

TEST_F(InternetPage, NumberEditsThatDoNotFitTheirFieldsAreRefused) {
  struct Case {
    int edit;
    std::string text;
    bool accepted;
  } cases[] = {
      {kMainPortEdit, "65535", true},    {kMainPortEdit, "70000", false},  {kAuxPortEdit, "65536", false},
      {kEconomyBatchEdit, "63", true},   {kEconomyBatchEdit, "99", false}, {kEconomyPeriodEdit, "15", true},
      {kEconomyPeriodEdit, "16", false}, {kAuxCountEdit, "256", true},     {kAuxCountEdit, "300", false},
      {kAuxCountEdit, "0", false},       {kAuxCountEdit, "", false},       {kAuxPeriodEdit, "1", true},
      {kAuxPeriodEdit, "257", false},    {kAuxPeriodEdit, "", false},
  };
  for (const Case& c : cases) {
    // Reloading for each row removes what the previous one typed; otherwise a refused text would
    // make the following rows fail too.
    page.LoadFromProfile(InternetProfile(9));
    Type(c.edit, c.text);
    QVDRV_Profile_t p = InternetProfile(9);
    EXPECT_EQ(page.SaveToProfile(p), c.accepted) << c.edit << " " << c.text;
    if (!c.accepted) continue;
    page.LoadFromProfile(p);
    EXPECT_EQ(Text(c.edit), c.text) << c.edit;  // shown back as typed
  }
}

TEST_F(InternetPage, ReportSizesFollowTheBoxesAndTheDeviceType) {
  page.LoadFromProfile(InternetProfile(10));
  using Sizes = std::pair<std::string, std::string>;
  // The type affects just the second size. With all boxes checked type 5 gives 94 bytes instead of
  // 209, with none 18 instead of 40, while the Drovik size stays at 54 and 16.
  EXPECT_EQ(SizesWithAll(true, 3), Sizes("54 байт", "209 байт"));
  EXPECT_EQ(SizesWithAll(true, 4), Sizes("54 байт", "209 байт"));
  EXPECT_EQ(SizesWithAll(true, 5), Sizes("54 байт", "94 байт"));
  EXPECT_EQ(SizesWithAll(false, 3), Sizes("16 байт", "40 байт"));
  EXPECT_EQ(SizesWithAll(false, 4), Sizes("16 байт", "40 байт"));
  EXPECT_EQ(SizesWithAll(false, 5), Sizes("16 байт", "18 байт"));
  // A box in the indeterminate state counts as checked.
  SizesWithAll(true, 3);
  CheckDlgButton(h, kCanHoursBox, BST_INDETERMINATE);
  page.SetDeviceModel(3);
  EXPECT_EQ(Text(kDrovikSizeText), "54 байт");
  // A click recomputes them.
  UserClick(kAltitudeBox);
  // All boxes were counted as on, so the click takes the altitude out of the sum and the text can
  // no longer read 54.
  EXPECT_NE(Text(kDrovikSizeText), "54 байт");
}

TEST_F(InternetPage, BoxesTheUserClicksToggleAsTheirKindSays) {
  page.LoadFromProfile(InternetProfile(11));
  for (int id : {kAltitudeBox, kCanHoursBox, kState1Box, kAccelerationBox}) {
    // The starting state comes from the seed and may be checked or unchecked. Two clicks must lead
    // back to it without passing through the grey state.
    const UINT before = State(id);
    UserClick(id);
    EXPECT_EQ(State(id), before == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED) << id;
    UserClick(id);
    EXPECT_EQ(State(id), before) << id;
  }
  CheckDlgButton(h, kLls1Box, BST_INDETERMINATE);
  // A manual box changes only if the page changes it, and the page leaves a grey one alone. That
  // is what keeps the fixed boxes below in place.
  UserClick(kLls1Box);
  EXPECT_EQ(State(kLls1Box), BST_INDETERMINATE);
  for (int id : kFixedBoxes) {
    UserClick(id);
    EXPECT_EQ(State(id), BST_INDETERMINATE) << id;
  }
}

TEST_F(InternetPage, ClickingAnAxleBoxChangesItsBitAfterASave) {
  for (int id : {kAxle1Box, kAxle2Box, kAxle3Box, kAccelerationBox}) {
    const QVDRV_Profile_t p = InternetProfile(12);
    page.LoadFromProfile(p);
    UserClick(id);
    QVDRV_Profile_t saved = p;
    ASSERT_TRUE(page.SaveToProfile(saved));
    const QVDRV_RptFields_t before = RptOf(p), after = RptOf(saved);
    // The three axle boxes use bits 3, 4 and 5 of byte 2 of the report record, and the
    // acceleration box uses bit 3 of byte 3. Bit 3 occurs twice, so the byte has to be chosen as
    // well.
    const int bit = id == kAxle1Box ? 3 : id == kAxle2Box ? 4 : id == kAxle3Box ? 5 : 3;
    const int byte = id == kAccelerationBox ? 3 : 2;
    EXPECT_NE(RptFieldBit(after, byte, bit), RptFieldBit(before, byte, bit)) << id;
  }
}

TEST_F(InternetPage, VariantFlagsGreyWhatTheHardwareLacks) {
  QVDRV_Profile_t p = InternetProfile(13);
  // With 0 stored for both sources, item 1 in the combos below can come only from the model
  // options and not from the profile.
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.An1Source = f.An2Source = 0; });
  QVDRV_RptFields_t rpt = RptOf(p);
  // The report fields are packed, so they are changed by unpacking the record, editing it and
  // packing it again; the other fields pass through unchanged.
  rpt.NoState1 = rpt.NoState2 = 0;
  RptFieldsToProfile(rpt, p);
  page.LoadFromProfile(p);
  page.SetModelOptions(1, 0);
  for (int id : {kState2Box, kAn3Box, kIn3Box, kRfidBox}) {
    EXPECT_EQ(State(id), BST_UNCHECKED) << id;
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_EQ(Text(kAn1SourceCombo), "Внешнее питание");
  EXPECT_EQ(Text(kAn2SourceCombo), "Зажигание");
  EXPECT_FALSE(Enabled(kAn1SourceCombo));
  EXPECT_FALSE(Enabled(kAn2SourceCombo));
  page.LoadFromProfile(p);  // a later load keeps index 1
  EXPECT_EQ(Sel(kAn1SourceCombo), 1);
  EXPECT_EQ(Sel(kAn2SourceCombo), 1);
  // What the combos show is the hardware's; the stored sources stay.
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(pages_test::FlagsOf(saved).An1Source, 0);
  EXPECT_EQ(pages_test::FlagsOf(saved).An2Source, 0);

  // The second flag gives two boxes new captions, hides the second source combo and greys the
  // photo box. Clearing it further down must undo all four.
  page.SetModelOptions(1, 1);
  EXPECT_EQ(Text(kAn3Box), "AN2 (UАкк)");
  EXPECT_EQ(Text(kState2Box), "AN3 (UПит)");
  EXPECT_FALSE(Shown(kAn2SourceCombo));
  EXPECT_FALSE(Enabled(kPhotoTimeBox));
  // Either flag keeps 1074 grey.
  page.SetModelOptions(0, 1);
  // Here the first flag is off, so the RFID box is open again while the second flag still holds
  // this one.
  EXPECT_FALSE(Enabled(kIn3Box));
  EXPECT_TRUE(Enabled(kRfidBox));
  page.SetModelOptions(1, 0);
  EXPECT_FALSE(Enabled(kIn3Box));
  EXPECT_EQ(Text(kAn3Box), "Состояние AN3");
  EXPECT_EQ(Text(kState2Box), "Состояние:");
  EXPECT_TRUE(Shown(kAn2SourceCombo));
  EXPECT_TRUE(Enabled(kPhotoTimeBox));
  page.SetModelOptions(0, 0);
  EXPECT_TRUE(Enabled(kIn3Box));
}

TEST_F(InternetPage, SwitchBoxesGateTheirEdits) {
  QVDRV_Profile_t p = InternetProfile(14);
  // One gate of the four starts open and three closed. The count edit is enabled although the
  // auxiliary server is off, so the two count and period gates do not depend on that switch.
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.Economy = 0;
    f.AuxServerOn = 0;
    f.AuxByCount = 1;
    f.AuxByPeriod = 0;
  });
  page.LoadFromProfile(p);
  EXPECT_EQ(EnabledOf({kEconomyBatchEdit, kEconomyPeriodEdit, kAuxKindCombo, kAuxAddressIp, kAuxPortEdit, kAuxCountEdit,
                       kAuxPeriodEdit}),
            (std::map<int, bool>{{kEconomyBatchEdit, false},
                                 {kEconomyPeriodEdit, false},
                                 {kAuxKindCombo, false},
                                 {kAuxAddressIp, false},
                                 {kAuxPortEdit, false},
                                 {kAuxCountEdit, true},
                                 {kAuxPeriodEdit, false}}));
  // Clicking all four switches inverts each gate, so the second table is the exact opposite of the
  // first.
  Click(kEconomyCheck);
  Click(kAuxOnCheck);
  Click(kAuxByCountCheck);
  Click(kAuxByPeriodCheck);
  EXPECT_EQ(EnabledOf({kEconomyBatchEdit, kEconomyPeriodEdit, kAuxKindCombo, kAuxAddressIp, kAuxPortEdit, kAuxCountEdit,
                       kAuxPeriodEdit}),
            (std::map<int, bool>{{kEconomyBatchEdit, true},
                                 {kEconomyPeriodEdit, true},
                                 {kAuxKindCombo, true},
                                 {kAuxAddressIp, true},
                                 {kAuxPortEdit, true},
                                 {kAuxCountEdit, false},
                                 {kAuxPeriodEdit, true}}));
}

TEST_F(InternetPage, EveryUserChangeNotifiesAndRepaintsTheReportsOnConnectBox) {
  page.LoadFromProfile(InternetProfile(15));
  std::vector<std::pair<std::string, std::function<void()>>> actions;
  // The lambdas run after the loop has ended, so each keeps its own copy of the id. The label
  // beside it tells which control failed to notify, or did so more than once.
  for (int id : {1020, 1177, 1178, 1027, 1028, 1021, 1025})
    actions.emplace_back("edit " + std::to_string(id), [this, id] { Type(id, "1"); });
  for (int id : kComposition) actions.emplace_back("box " + std::to_string(id), [this, id] { UserClick(id); });
  for (int id : {1191, 1192, 1038}) actions.emplace_back("combo " + std::to_string(id), [this, id] { Choose(id, 1); });
  for (int id : {1036, 1037}) actions.emplace_back("kind " + std::to_string(id), [this, id] { Choose(id, 1); });
  for (int id : {1172, 1173, 1174, 1175, 1228})
    actions.emplace_back("check " + std::to_string(id), [this, id] { Click(id); });
  actions.emplace_back("ip field", [this] { ChangeIpField(); });
  ExpectOneChangeEach(actions);
  // Starting unchecked makes the next click check the box, which turns it red. The second click
  // has to take the red away again.
  SetCheck(kNoReportsOnConnectCheck, false);
  Click(kNoReportsOnConnectCheck);
  EXPECT_EQ(TextColor(kNoReportsOnConnectCheck), RGB(220, 0, 0));
  Click(kNoReportsOnConnectCheck);
  EXPECT_NE(TextColor(kNoReportsOnConnectCheck), RGB(220, 0, 0));
}

TEST(InternetPageProviders, WithoutAFileTheDefaultEntryIsItemTwo) {
  // This test has no fixture, so it sets up the application itself before making any window.
  EnsureApplication();
  CQV3Tab3_Internet page;
  // A file that cannot be found still leaves one provider, so the list is not empty and the
  // built-in server becomes item 2, after the two fixed kinds.
  page.SetProviderFile(::testing::TempDir() + "no_such_provider.ini");
  ASSERT_EQ(page.Providers().size(), 1u);
  EXPECT_EQ(page.Providers()[0].port, 20200);
  CDialog frame(tpl::Dialog(9209, "", {}));
  ASSERT_TRUE(frame.Create());
  ASSERT_TRUE(page.Create(frame.GetSafeHwnd()));
  EXPECT_EQ(ComboGetLBText(page.GetSafeHwnd(), kMainKindCombo, 2), kDefaultProviderServer.host);
  // The page is a child of the frame and is therefore destroyed before it.
  page.DestroyWindow();
  frame.DestroyWindow();
}

// One-bit settings that a file holds as a wider byte are refused at the
// control that shows them: the settings word carries one bit.
TEST_F(InternetPage, FlagsWiderThanTheirBitAreRefused) {
  struct Case {
    const char* what;
    std::function<void(QVDRV_Profile_t&)> seed;
    int control;
  } cases[] = {
      {"reports on connect 2", [](QVDRV_Profile_t& p) { p.ReportsOnConnect = 2; }, kNoReportsOnConnectCheck},
      {"main protocol 3", [](QVDRV_Profile_t& p) { p.MainProtocol = 3; }, kMainKindCombo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDRV_Profile_t p = InternetProfile(21);
    // One field is set to a value wider than one bit after the seeded profile is made, so the
    // refusal can be traced to that field and to the control named in the row.
    c.seed(p);
    ExpectRefusedAt(p, c.control);
  }
}

}  // namespace
}  // namespace qv
