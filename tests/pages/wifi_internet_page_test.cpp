// The WiFi internet page (dialog 212): template, load and save of every
// field with its normalisations, the refusals, the report boxes and sizes,
// the enabling rules, the model options, looks and messages.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QFont>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/profile_rpt_fields.h"
#include "internet_page_captions.h"
#include "page_fixture.h"
#include "pages/wifi_internet_page.h"
#include "platform/codepage.h"
#include "platform/value_controls.h"
#include "resources/dialogs.h"
#include "resources/wifi_internet_page_dialog.h"
#include "support/temp_folder.h"
#include "template_checks.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::wifi_internet_page;
using pages_test::Changes;
using pages_test::EditFlags;
using pages_test::FlagsOf;
using Rpt = QVDRV_RptFields_t;

// Every box with a bit of its own, in the order of the Part's table.
constexpr int kOptionalBoxes[] = {1057, 1058, 1060, 1061, 1062, 1068, 1069, 1071, 1059, 1073, 1074, 1072, 1075,
                                  1076, 1077, 1078, 1079, 1080, 1081, 1086, 1087, 1088, 1083, 1084, 1085};

// Decodes the report bits of a profile. The fields named No... are inverted against the boxes: 1
// means the field is left out of the report and its box is unticked.
Rpt RptOf(const QVDRV_Profile_t& p) {
  Rpt r{};
  ProfileToRptFields(r, p);
  return r;
}

// A profile with every byte drawn from the seed and the page's fields in
// range (as a controller holds them).
QVDRV_Profile_t InternetProfile(uint32_t seed = 212) {
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  p.WifiServerIp = MAKEIPADDRESS(10, 1, 2, 3);
  p.WifiAuxServerIp = MAKEIPADDRESS(192, 168, 0, 200);
  p.WifiServerPort = 20200;
  p.WifiAuxServerPort = 65535;
  p.MainProtocol = 1;
  p.AuxProtocol = 0;
  p.ReportsOnConnect = 0;
  return p;
}

// What an unchanged save makes of a profile: the flag words through the
// flag record (their bits without a field of it become 0), nothing else.
QVDRV_Profile_t Normalised(QVDRV_Profile_t p) {
  // The empty edit is enough, since unpacking and packing again is what drops the bits. The
  // profile is taken by value, so the caller's copy stays as it was and can still be loaded.
  EditFlags(p, [](QVDRV_Flags_t&) {});
  return p;
}

TEST(WifiInternetPageTemplate, CarriesEveryIdCaptionAndItem) {
  const DialogTemplate& tpl = resources::WifiInternetPageDialog();
  pages_test::ExpectPageDialog<CQVWifiTab3_Internet>(tpl, 212, "Интернет");
  EXPECT_TRUE(tpl.style & dialog_style::Child);
  std::map<int, const ControlTemplate*> byId;
  for (const ControlTemplate* c : ControlsOf(tpl)) byId[c->id] = c;
  // Looks a control up by id. A missing id fails the test but yields an empty template instead of
  // a null pointer, so the remaining checks still run and report.
  const auto at = [&](int id) -> const ControlTemplate& {
    EXPECT_TRUE(byId.count(id)) << id;
    static const ControlTemplate none;
    return byId.count(id) ? *byId[id] : none;
  };
  // The profile stores the position in this list, not the minutes: a stored 2 shows as "7".
  // Changing the order or inserting an item would change the meaning of saved profiles.
  EXPECT_EQ(at(1038).items, (std::vector<std::string>{"2", "4", "7", "10"}));
  EXPECT_EQ(at(1191).items, (std::vector<std::string>{"AN1", "Внешнее питание"}));
  EXPECT_EQ(at(1192).items, (std::vector<std::string>{"AN2", "Зажигание"}));
  for (int id : {1020, 1026}) EXPECT_EQ(at(id).kind, ControlKind::IpAddress) << id;
  for (int id : {1177, 1178, 1021, 1025}) EXPECT_TRUE(at(id).flags & style::Number) << id;
  for (int id : {1027, 1028}) EXPECT_EQ(at(id).kind, ControlKind::Edit) << id;
  // Two digits still let 99 through, more than the 63 and 15 the flag fields can hold, so the save
  // has to check the range itself.
  EXPECT_EQ(at(1021).limit, 2);
  EXPECT_EQ(at(1025).limit, 2);
  // The fixed boxes need the third state to show as neither on nor off, and the manual style so
  // that a click cannot move them out of it.
  for (int id : kFixedBoxes)
    EXPECT_EQ(at(id).flags & (style::Manual | style::ThreeState), style::Manual | style::ThreeState);
  for (int id : kOptionalBoxes) EXPECT_EQ(at(id).flags & (style::Manual | style::ThreeState), style::Manual) << id;
  EXPECT_TRUE(at(1154).flags & style::Hidden);
  const std::pair<int, const char*> captions[] = {
      {1229, "Адрес \"ВСПОМОГАТЕЛЬНЫЙ\""},
      {1230, "Адрес (IP):"},
      {1231, "Порт: "},
  };
  for (const auto& [id, text] : captions) EXPECT_EQ(at(id).text, text) << id;
  for (const auto& [id, text] : pages_test::kSharedInternetCaptions) EXPECT_EQ(at(id).text, text) << id;
  // These captions are looked up by text alone, so their order and any repeats are not checked
  // here.
  const std::vector<std::string> statics = pages_test::CaptionsOf(tpl);
  for (const char* text :
       {"Адреса диспетчерских компьютеров", "Тайм-аут на установление TCP соединения:", "минут", "Адрес \"ОСНОВНОЙ\"",
        "Протокол передачи: ", "Адрес (IP или домен): ", "Порт: ", "Передавать отчеты пакетами по:",
        "Но не реже, чем каждые:", "отчетов", "После передачи текущих отчетов, либо при любой ошибке по TCP",
        "Состав отчетов по TCP/IP GPRS", "Показания датчиков LLS:", "Счетчик/частота :", "Размер отчета, байт",
        "Drovik:", "Виалон:"})
    EXPECT_NE(std::find(statics.begin(), statics.end(), text), statics.end()) << text;
}

class WifiInternetPage : public pages_test::PageTest<CQVWifiTab3_Internet> {
 protected:
  // Sends the notice an address control gives its parent when a field changes. It does not touch
  // the address itself; a test that wants another value sets it with IpSetAddress. SendMessage
  // returns only after the page has handled the notice, so the header may live on the stack.
  void Address(int id) {
    NMHDR hdr{GetDlgItem(h, id), static_cast<UINT_PTR>(id), IPN_FIELDCHANGED};
    SendMessage(h, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&hdr));
  }
  UINT State(int id) const { return IsDlgButtonChecked(h, id); }
  // A click on the box itself: a report box only reports it, the page sets its state.
  void UserClick(int id) {
    // Widgets may only be touched on the GUI thread. The ASSERT inside leaves just the lambda: a
    // missing button fails the test, but the caller carries on.
    RunOnGuiThread([&] {
      auto* button = dynamic_cast<QAbstractButton*>(detail::WidgetOf(detail::ControlOf(h, id)));
      ASSERT_NE(button, nullptr) << id;
      button->click();
    });
  }
  QFont FontOf(int id) const {
    QFont f;
    RunOnGuiThread([&] { f = detail::WidgetOf(detail::ControlOf(h, id))->font(); });
    return f;
  }
  // Saves over a copy of the given profile, so a byte the page does not write keeps its old value
  // and the two can be compared. The copy is returned after a refusal too, to show what was stored
  // before it.
  QVDRV_Profile_t Saved(const QVDRV_Profile_t& from, bool expectOk = true) {
    QVDRV_Profile_t saved = from;
    EXPECT_EQ(page.SaveToProfile(saved), expectOk);
    return saved;
  }
};

TEST_F(WifiInternetPage, CreationSetsTheFixedBoxesProtocolsAndLooks) {
  for (int id : kFixedBoxes) EXPECT_EQ(State(id), BST_INDETERMINATE) << id;
  for (int id : kProtocolCombo)
    EXPECT_EQ(Items(id), (std::vector<std::string>{"Система \"Drovik\"", "Произвольный сервер \"Gurtam\""}));
  // The two size labels are bold; the captions in the next loop are underlined and must not be
  // bold.
  for (int id : {1070, 1082}) {
    const QFont f = FontOf(id);
    EXPECT_TRUE(f.bold()) << id;
    EXPECT_EQ(f.family(), "MS Sans Serif") << id;
  }
  for (int id : {1232, 1233, 1234}) {
    const QFont f = FontOf(id);
    EXPECT_TRUE(f.underline()) << id;
    EXPECT_FALSE(f.bold()) << id;
    EXPECT_EQ(f.family(), "Tahoma") << id;
  }
  EXPECT_EQ(TextColor(1154), RGB(220, 0, 0));
  // The notice already has its red colour while hidden, and only ShowStopGprsNotice makes it
  // appear. Neither that nor the creation of the page may mark the profile as changed.
  EXPECT_FALSE(Shown(1154));
  page.ShowStopGprsNotice(true);
  EXPECT_TRUE(Shown(1154));
  page.ShowStopGprsNotice(false);
  EXPECT_FALSE(Shown(1154));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WifiInternetPage, AnUnchangedSaveGivesTheProfileBackButTheFlagWordBitsWithoutAField) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    // A combo shows such a protocol byte as one of its items, so an unchanged save must leave the
    // byte alone and not store the item number in its place.
    QVDRV_Profile_t p = pages_test::SeededProfile(seed);  // protocol and on-connect bytes above 1 included
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_EQ(pages_test::DifferentBytes(Normalised(p), saved), std::vector<size_t>{});
  }
  // With this option on, a load shows both source combos at their second item whatever is stored.
  // An unchanged save must still return the stored sources, not the shown ones.
  page.SetModelOptions(1);
  const QVDRV_Profile_t p = InternetProfile(5);
  QVDRV_Profile_t saved{};
  ASSERT_TRUE(LoadSave(p, saved));
  EXPECT_EQ(pages_test::DifferentBytes(Normalised(p), saved), std::vector<size_t>{});
}

TEST_F(WifiInternetPage, LoadShowsEveryField) {
  QVDRV_Profile_t p = InternetProfile();
  EditFlags(p, [](QVDRV_Flags_t& f) {
    // The values sit at the ends of their ranges. The two switch limits are stored less one, so
    // 255 shows as "256" and 0 as "1"; the batch of 63 and the period of 15 are the largest their
    // fields hold and show as they are.
    f.Economy = 1;
    f.EconomyBatch = 63;
    f.EconomyPeriod = 15;
    f.TcpTimeout = 2;
    f.AuxServerOn = 1;
    f.AuxByCount = 1;
    f.AuxByPeriod = 0;
    f.AuxSwitchCount = 255;
    f.AuxSwitchPeriod = 0;
    f.An1Source = 1;
    f.An2Source = 0;
  });
  Rpt r = RptOf(p);
  // Set to 1, these three leave boxes 1057, 1061 and 1088 unticked; the 0 in NoPhotoTime ticks box
  // 1085.
  r.NoAltitude = 1;
  r.NoState2 = 1;
  r.NoAxle3 = 1;
  r.NoPhotoTime = 0;
  RptFieldsToProfile(r, p);
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(1020), "10.1.2.3");
  EXPECT_EQ(Text(1026), "192.168.0.200");
  EXPECT_EQ(Text(1177), "20200");
  EXPECT_EQ(Text(1178), "65535");
  EXPECT_EQ(Sel(1036), 1);
  EXPECT_EQ(Sel(1037), 0);
  // ReportsOnConnect is inverted as well: the stored 0 ticks the box. The caption is red only
  // while it is ticked, as the second load below shows.
  EXPECT_TRUE(Checked(1172));
  EXPECT_EQ(TextColor(1172), RGB(220, 0, 0));
  EXPECT_TRUE(Checked(1173));
  EXPECT_EQ(Text(1021), "63");
  EXPECT_EQ(Text(1025), "15");
  EXPECT_EQ(Sel(1038), 2);
  EXPECT_TRUE(Checked(1228));
  EXPECT_TRUE(Checked(1174));
  EXPECT_FALSE(Checked(1175));
  EXPECT_EQ(Text(1027), "256");
  EXPECT_EQ(Text(1028), "1");
  EXPECT_EQ(Sel(1191), 1);
  EXPECT_EQ(Sel(1192), 0);
  EXPECT_FALSE(Checked(1057));
  EXPECT_FALSE(Checked(1061));
  EXPECT_FALSE(Checked(1088));
  EXPECT_TRUE(Checked(1085));
  for (int id : kFixedBoxes) EXPECT_EQ(State(id), BST_INDETERMINATE) << id;
  // The rules: economy edits, the aux edits, the source combos by their boxes.
  EXPECT_EQ(EnabledOf({1021, 1025, 1027, 1028, 1037, 1026, 1178, 1020, 1177}), (std::map<int, bool>{{1021, true},
                                                                                                    {1025, true},
                                                                                                    {1027, true},
                                                                                                    {1028, false},
                                                                                                    {1037, true},
                                                                                                    {1026, true},
                                                                                                    {1178, true},
                                                                                                    {1020, true},
                                                                                                    {1177, true}}));
  // The bit behind box 1060 comes from the seed, so the combo is compared with the box and not
  // with a fixed state.
  EXPECT_EQ(Enabled(1191), Checked(1060));
  EXPECT_FALSE(Enabled(1192));  // box 1061 unticked

  // The second profile turns the switches the other way on the same page, so anything the first
  // load enabled or coloured must be undone by the load itself.
  QVDRV_Profile_t off = p;
  off.ReportsOnConnect = 1;
  off.MainProtocol = 0;
  EditFlags(off, [](QVDRV_Flags_t& f) {
    f.Economy = 0;
    f.AuxServerOn = 0;
  });
  page.LoadFromProfile(off);
  EXPECT_FALSE(Checked(1172));
  EXPECT_NE(TextColor(1172), RGB(220, 0, 0));
  EXPECT_EQ(Sel(1036), 0);  // Drovik, whatever the address
  EXPECT_EQ(EnabledOf({1021, 1025, 1037, 1026, 1178}),
            (std::map<int, bool>{{1021, false}, {1025, false}, {1037, false}, {1026, false}, {1178, false}}));
}

TEST_F(WifiInternetPage, TypedValuesAreStoredAndWhatDoesNotFitIsRefused) {
  // A case without a stored check must be refused. The cut values named beside them are what the
  // field widths would leave: 70000 - 65536 = 4464 for a 16-bit port, 99 - 64 = 35 for six bits
  // and 99 mod 16 = 3 for four. The switch count takes 1 to 256 and is stored as 0 to 255, so a
  // typed 0 would wrap.
  struct Case {
    int edit;
    const char* typed;
    bool ok;
    std::function<bool(const QVDRV_Profile_t&)> stored;
  } cases[] = {
      {1177, "65535", true, [](const QVDRV_Profile_t& p) { return p.WifiServerPort == 65535; }},
      {1177, "", true, [](const QVDRV_Profile_t& p) { return p.WifiServerPort == 0; }},
      {1177, "70000", false, nullptr},  // not cut to 4464
      {1178, "65536", false, nullptr},
      {1178, "8080", true, [](const QVDRV_Profile_t& p) { return p.WifiAuxServerPort == 8080; }},
      {1021, "63", true, [](const QVDRV_Profile_t& p) { return FlagsOf(p).EconomyBatch == 63; }},
      {1021, "99", false, nullptr},  // not cut to 35
      {1025, "15", true, [](const QVDRV_Profile_t& p) { return FlagsOf(p).EconomyPeriod == 15; }},
      {1025, "99", false, nullptr},  // not cut to 3
      {1027, "1", true, [](const QVDRV_Profile_t& p) { return FlagsOf(p).AuxSwitchCount == 0; }},
      {1027, "256", true, [](const QVDRV_Profile_t& p) { return FlagsOf(p).AuxSwitchCount == 255; }},
      {1027, "0", false, nullptr},  // not wrapped to 255
      {1027, "257", false, nullptr},
      {1028, "60", true, [](const QVDRV_Profile_t& p) { return FlagsOf(p).AuxSwitchPeriod == 59; }},
      {1028, "abc", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.edit) + " " + c.typed);
    const QVDRV_Profile_t p = InternetProfile();
    page.LoadFromProfile(p);
    Type(c.edit, c.typed);
    UserClick(1172);  // a check written with the flags only after every number
    const QVDRV_Profile_t saved = Saved(p, c.ok);
    if (c.ok) {
      EXPECT_TRUE(c.stored(saved));
      EXPECT_EQ(saved.ReportsOnConnect, 1);
    } else {
      // The report-on-connect byte comes right after the ports; the flag
      // view is never packed by a refused save.
      const bool port = c.edit == 1177 || c.edit == 1178;
      // The box was clicked from ticked to unticked, which stores 1. A refused port stops the save
      // before this byte; any other refused number comes after it, so with "99" in edit 1021 the
      // save fails and the byte is 1 all the same.
      EXPECT_EQ(saved.ReportsOnConnect, port ? p.ReportsOnConnect : 1);
      // The expected profile is the loaded one plus that single byte, so the comparison fails if a
      // refused save leaves any other trace.
      QVDRV_Profile_t expected = p;
      expected.ReportsOnConnect = saved.ReportsOnConnect;
      EXPECT_EQ(pages_test::DifferentBytes(expected, saved), std::vector<size_t>{});
    }
  }
}

// A save does not roll back. The ports and the on-connect byte go first, then the numbers for the
// flags, then addresses and protocols, and the packed flags last. After a refusal the profile
// passed in may therefore be partly written.
TEST_F(WifiInternetPage, ARefusalKeepsWhatCameBeforeAndWritesNothingAfter) {
  const QVDRV_Profile_t p = InternetProfile();
  page.LoadFromProfile(p);
  Type(1177, "1234");
  // One below the smallest allowed count. It stops the save halfway, with a valid port before it
  // and the address, protocol and economy changes after it.
  Type(1027, "0");  // refused
  IpSetAddress(h, 1020, MAKEIPADDRESS(9, 9, 9, 9));
  Address(1020);
  Choose(1036, 0);
  UserClick(1173);
  const QVDRV_Profile_t saved = Saved(p, false);
  EXPECT_EQ(saved.WifiServerPort, 1234);  // before: stored
  EXPECT_EQ(saved.ReportsOnConnect, p.ReportsOnConnect ? 1 : 0);
  EXPECT_EQ(saved.WifiServerIp, p.WifiServerIp);  // after: not written
  EXPECT_EQ(saved.MainProtocol, p.MainProtocol);
  EXPECT_EQ(FlagsOf(saved).Economy, FlagsOf(p).Economy);  // the views are not packed
}

TEST_F(WifiInternetPage, EditedControlsAreStored) {
  const QVDRV_Profile_t p = InternetProfile();
  page.LoadFromProfile(p);
  // No change notice is sent for either address here, so the save must read the controls
  // themselves rather than rely on having been told.
  IpSetAddress(h, 1020, MAKEIPADDRESS(1, 2, 3, 4));
  IpClearAddress(h, 1026);  // empty gives 0
  Choose(1036, 0);
  // Without a provider file the list ends at item 1, and items 0 and 1 are stored as the protocol
  // number directly.
  Choose(1037, 1);
  Choose(1038, 3);
  UserClick(1173);
  UserClick(1175);
  Choose(1191, 0);
  // This click may grey the source combo, depending on the seeded bit. The choice made in it just
  // before is stored either way.
  UserClick(1060);
  UserClick(1063);  // fixed: stays
  const QVDRV_Profile_t saved = Saved(p);
  EXPECT_EQ(saved.WifiServerIp, MAKEIPADDRESS(1, 2, 3, 4));
  EXPECT_EQ(saved.WifiAuxServerIp, 0u);
  EXPECT_EQ(saved.MainProtocol, 0);
  EXPECT_EQ(saved.AuxProtocol, 1);
  const QVDRV_Flags_t f = FlagsOf(saved);
  EXPECT_EQ(f.TcpTimeout, 3);
  // The seed decides how these boxes were loaded, so the expected value is the opposite of the
  // loaded one and not a constant.
  EXPECT_EQ(f.Economy, FlagsOf(p).Economy ? 0 : 1);
  EXPECT_EQ(f.AuxByPeriod, FlagsOf(p).AuxByPeriod ? 0 : 1);
  EXPECT_EQ(f.An1Source, 0);
  EXPECT_EQ(RptOf(saved).NoState1, RptOf(p).NoState1 ? 0 : 1);
  EXPECT_EQ(State(1063), BST_INDETERMINATE);
}

TEST_F(WifiInternetPage, ReportSizesFollowTheBoxesAndTheModel) {
  QVDRV_Profile_t full = InternetProfile();  // every optional field sent
  Rpt r = RptOf(full);
  // A 0 means the field is sent, so these lines tick all 25 optional boxes and give the largest
  // sizes.
  r.NoAltitude = r.NoCourse = r.NoIn1Counter = r.NoIn2Counter = r.NoIn3Counter = 0;
  r.NoAn3State = r.NoState1 = r.NoState2 = r.NoLls1 = r.NoLls2 = r.NoLls3 = r.NoRfid = r.NoSatellites = 0;
  r.NoCanHours = r.NoCanFuelUsed = r.NoCanFuelLevel = r.NoCanTemperature = r.NoCanMileage = r.NoCanState = 0;
  r.NoAxle1 = r.NoAxle2 = r.NoAxle3 = r.NoTemperatures = r.NoKeys = r.NoPhotoTime = 0;
  RptFieldsToProfile(r, full);
  page.LoadFromProfile(full);
  EXPECT_EQ(Text(1070), "54 байт");
  EXPECT_EQ(Text(1082), "209 байт");
  page.SetDeviceModel(5);
  // Only the model changed, not a single box: the same full set falls from 209 to 94 bytes.
  // SetDeviceModel has to recompute the label at once, without waiting for a click or a load.
  EXPECT_EQ(Text(1082), "94 байт");

  // Every optional box unticked: the smallest sizes of each model.
  Rpt none{};
  // Built by hand rather than read from the page, as an independent statement of what 25 unticked
  // boxes mean.
  none.NoAltitude = none.NoCourse = none.NoIn1Counter = none.NoIn2Counter = none.NoIn3Counter = 1;
  none.NoAn3State = none.NoState1 = none.NoState2 = none.NoLls1 = none.NoLls2 = none.NoLls3 = 1;
  none.NoRfid = none.NoSatellites = none.NoCanHours = none.NoCanFuelUsed = none.NoCanFuelLevel = 1;
  none.NoCanTemperature = none.NoCanMileage = none.NoCanState = none.NoAxle1 = none.NoAxle2 = none.NoAxle3 = 1;
  none.NoTemperatures = none.NoKeys = none.NoPhotoTime = 1;
  ClearMessages();
  // All boxes are ticked at this point, so one click each clears them all. Each click counts as
  // one change, although it also updates the sizes and may grey a combo.
  for (int id : kOptionalBoxes) UserClick(id);
  EXPECT_EQ(Messages(), Changes(std::size(kOptionalBoxes)));
  for (int id : kOptionalBoxes) EXPECT_FALSE(Checked(id)) << id;
  for (int model : {5, 6}) {
    page.SetDeviceModel(model);
    // The labels must agree with the engine's size functions for both models. The literal 16 after
    // the loop pins the result itself: the optional fields take 38 of the 54 bytes.
    EXPECT_EQ(Text(1070), std::to_string(DrovikReportSize(none, uint8_t(model))) + " байт") << model;
    EXPECT_EQ(Text(1082), std::to_string(WialonReportSize(none, uint8_t(model))) + " байт") << model;
  }
  EXPECT_EQ(Text(1070), "16 байт");  // 54 less every Drovik field
  EXPECT_FALSE(Enabled(1191));
  EXPECT_FALSE(Enabled(1192));
}

TEST_F(WifiInternetPage, TheRulesOfTheChecks) {
  page.LoadFromProfile(InternetProfile());
  const std::pair<int, std::vector<int>> rules[] = {
      {1173, {1021, 1025}}, {1174, {1027}}, {1175, {1028}}, {1228, {1037, 1026, 1178}}};
  for (const auto& [check, dependents] : rules) {
    // The seed sets the starting state, so two clicks are made to see each box both on and off.
    // Enabling or greying the dependents must not add a message of its own.
    for (int round = 0; round < 2; ++round) {
      ClearMessages();
      UserClick(check);
      EXPECT_EQ(Messages(), Changes(1)) << check;
      for (int id : dependents) EXPECT_EQ(Enabled(id), Checked(check)) << check << " " << id;
    }
  }
}

TEST_F(WifiInternetPage, VariantFlagAClearsAndGreysWhatTheVariantLacks) {
  page.LoadFromProfile(InternetProfile());
  // These four boxes, and box 1060 below, are ticked first. Otherwise a seed that left them clear
  // would let the test pass without the option having cleared anything.
  for (int id : {1061, 1062, 1074, 1072})
    if (!Checked(id)) UserClick(id);
  if (!Checked(1060)) UserClick(1060);
  // Both combos go to their first item, so the second item seen after the switch must come from
  // the option.
  Choose(1191, 0);
  Choose(1192, 0);
  ClearMessages();
  page.SetModelOptions(1);
  for (int id : {1061, 1062, 1074, 1072}) {
    EXPECT_FALSE(Checked(id)) << id;
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_EQ(Text(1191), "Внешнее питание");
  EXPECT_EQ(Text(1192), "Зажигание");
  EXPECT_FALSE(Enabled(1191));
  EXPECT_FALSE(Enabled(1192));
  // Enabled by hand as a probe: if a repeated call with the same value applied the rules again,
  // the box would be grey once more.
  EnableWindow(GetDlgItem(h, 1061), true);
  page.SetModelOptions(1);  // unchanged: nothing
  EXPECT_TRUE(Enabled(1061));
  // Going back enables the four boxes but does not tick them again. Combo 1191 follows box 1060,
  // which the option leaves ticked; combo 1192 stays grey because box 1061 was cleared and its old
  // state is not remembered.
  page.SetModelOptions(0);
  for (int id : {1061, 1062, 1074, 1072}) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(1191));   // box 1060 ticked
  EXPECT_FALSE(Enabled(1192));  // box 1061 cleared
  // The option changed boxes and combos, but it is not an edit by the user and must not mark the
  // profile.
  EXPECT_TRUE(Messages().empty());
  // A load under the flag shows both sources as their second item.
  page.SetModelOptions(1);
  QVDRV_Profile_t p = InternetProfile();
  // Both stored as 0, the first item, so the second item shown below can only come from the
  // option.
  EditFlags(p, [](QVDRV_Flags_t& f) { f.An1Source = f.An2Source = 0; });
  page.LoadFromProfile(p);
  EXPECT_EQ(Sel(1191), 1);
  EXPECT_EQ(Sel(1192), 1);
}

TEST_F(WifiInternetPage, EveryChangeNotifiesOnce) {
  page.LoadFromProfile(InternetProfile());
  EXPECT_FALSE(Messages().empty());  // the load
  std::vector<std::pair<std::string, std::function<void()>>> actions;
  // The id is captured by value because the actions run in a later loop, when this variable is
  // gone.
  for (int id : {1191, 1192, 1036, 1037, 1038})
    actions.emplace_back("combo " + std::to_string(id), [this, id] { Choose(id, 1); });
  for (int id : {1177, 1178, 1027, 1028, 1021, 1025})
    actions.emplace_back("edit " + std::to_string(id), [this, id] { Type(id, "5"); });
  for (int id : {1020, 1026}) actions.emplace_back("address " + std::to_string(id), [this, id] { Address(id); });
  // Box 1063 is one of the fixed ones: its state does not move, yet the click is still reported as
  // a change.
  for (int id : {1172, 1173, 1174, 1175, 1228, 1063, 1057, 1085})
    actions.emplace_back("check " + std::to_string(id), [this, id] { UserClick(id); });
  for (const auto& [what, act] : actions) {
    ClearMessages();
    act();
    EXPECT_EQ(Messages(), Changes(1)) << what;
  }
  ClearMessages();
  // Calls from the host, unlike actions of the user, must stay silent.
  page.SetDeviceModel(6);
  page.SetConnected(true);
  page.ShowStopGprsNotice(true);
  EXPECT_TRUE(page.Connected());
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The page with a provider list read before its window exists, as the host does.
class WifiInternetPageWithProviders : public pages_test::PageTest<CQVWifiTab3_Internet> {
 protected:
  void BeforeCreate() override {
    // Second has its port before its address, so the order of the keys must not matter. ByName and
    // WidePort hold a host name and a port above 65535, which the list still takes and only a save
    // refuses. The first name is in Windows-1251, as the file is.
    const std::string file = "[PROVIDER=" + Utf8ToCp1251("Провайдер") + "]\r\nIP=10.1.2.3\r\nPORT=20200\r\n" +
                             "[PROVIDER=Second]\r\nPORT=7000\r\nIP=192.168.0.200\r\n" +
                             "[PROVIDER=ByName]\r\nIP=gps.example.org\r\nPORT=5000\r\n" +
                             "[PROVIDER=WidePort]\r\nIP=10.0.0.1\r\nPORT=70000\r\n";
    // Binary mode keeps the line ends exactly as written. The stream is a temporary, closed at the
    // end of this statement, so the file is complete before the page reads it.
    std::ofstream(folder_ / "provider.ini", std::ios::binary) << file;
    page.SetProviderFile(folder_ / "provider.ini");
  }

  test::TempFolder folder_;
};

TEST_F(WifiInternetPageWithProviders, TheProtocolCombosListTheProvidersInFileOrder) {
  ASSERT_EQ(page.Providers().size(), 4u);
  const std::vector<std::string> items = {
      "Система \"Drovik\"", "Произвольный сервер \"Gurtam\"", "Провайдер", "Second", "ByName", "WidePort"};
  // The two built-in items come first, so provider n of the file is item n + 2. The other tests
  // here rely on that.
  EXPECT_EQ(Items(1036), items);
  EXPECT_EQ(Items(1037), items);
}

TEST_F(WifiInternetPageWithProviders, AStoredServerSelectsTheFirstProviderThatMatchesIt) {
  struct Case {
    // The profile has no field for a provider; a load finds it again from the address and the
    // port, and both must match, so port 20201 falls back to item 1. Protocol 0 is not compared
    // with the list at all, and any other value counts as 1: a stored 7 still selects item 2.
    const char* what;
    uint8_t protocol;
    uint32_t ip;
    uint16_t port;
    int item;
  } cases[] = {
      {"first provider", 1, MAKEIPADDRESS(10, 1, 2, 3), 20200, 2},
      {"second provider", 1, MAKEIPADDRESS(192, 168, 0, 200), 7000, 3},
      {"address matches, port not", 1, MAKEIPADDRESS(10, 1, 2, 3), 20201, 1},
      {"no provider", 1, MAKEIPADDRESS(8, 8, 8, 8), 20200, 1},
      {"protocol above 1", 7, MAKEIPADDRESS(10, 1, 2, 3), 20200, 2},
      {"Drovik whatever the address", 0, MAKEIPADDRESS(10, 1, 2, 3), 20200, 0},
  };
  for (int address = 0; address < 2; ++address) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (address ? " (auxiliary)" : " (main)"));
      QVDRV_Profile_t p = InternetProfile();
      // With the auxiliary server off its controls would be greyed anyway, and the check of the
      // enabled state below would say nothing about the provider.
      EditFlags(p, [](QVDRV_Flags_t& f) { f.AuxServerOn = 1; });
      (address ? p.AuxProtocol : p.MainProtocol) = c.protocol;
      (address ? p.WifiAuxServerIp : p.WifiServerIp) = c.ip;
      (address ? p.WifiAuxServerPort : p.WifiServerPort) = c.port;
      page.LoadFromProfile(p);
      EXPECT_EQ(ComboGetCurSel(h, kProtocolCombo[address]), c.item);
      const bool provider = c.item >= 2;
      EXPECT_EQ(Enabled(kAddressControl[address]), !provider);
      EXPECT_EQ(Enabled(kPortEdit[address]), !provider);
      // The unchanged save gives the server back.
      QVDRV_Profile_t saved = p;
      ASSERT_TRUE(page.SaveToProfile(saved));
      // Covers the protocol of 7 too: it is shown as a provider, but the save must not turn it
      // into 1.
      EXPECT_EQ(pages_test::DifferentBytes(Normalised(p), saved), std::vector<size_t>{});
    }
  }
}

TEST_F(WifiInternetPageWithProviders, ChoosingAProviderFillsAndGreysTheAddressAndPort) {
  page.LoadFromProfile(InternetProfile());
  notify.Clear();
  // Item 3 is the second provider of the file, with port 7000.
  Choose(1036, 3);
  // Setting the address from code sends no notice, so it does not add a third message.
  EXPECT_EQ(notify.Records(WM_QV_PROFILE_CHANGED).size(), 2u);  // the combo and the port text
  EXPECT_EQ(Text(1020), "192.168.0.200");
  EXPECT_EQ(Text(1177), "7000");
  EXPECT_FALSE(Enabled(1020));
  EXPECT_FALSE(Enabled(1177));
  QVDRV_Profile_t saved = InternetProfile();
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.WifiServerIp, MAKEIPADDRESS(192, 168, 0, 200));
  EXPECT_EQ(saved.WifiServerPort, 7000);
  // A provider is stored as protocol 1 with its address and port; its item number of 3 is never
  // written.
  EXPECT_EQ(saved.MainProtocol, 1);
  Choose(1036, 1);
  EXPECT_TRUE(Enabled(1020));
  EXPECT_TRUE(Enabled(1177));
  EXPECT_EQ(Text(1020), "192.168.0.200");  // kept for editing
  Choose(1036, 0);
  EXPECT_TRUE(Enabled(1020));
}

TEST_F(WifiInternetPageWithProviders, AProviderTheControllerCannotTakeRefusesTheSave) {
  for (int address = 0; address < 2; ++address) {
    for (int item : {4, 5}) {  // by host name; port 70000
      SCOPED_TRACE(std::to_string(address) + " " + std::to_string(item));
      const QVDRV_Profile_t p = InternetProfile();
      page.LoadFromProfile(p);
      Choose(kProtocolCombo[address], item);
      // The port appears as the file has it, even when it is too large, so the user can see what
      // is refused.
      EXPECT_EQ(Text(kPortEdit[address]), item == 4 ? "5000" : "70000");
      QVDRV_Profile_t saved = p;
      EXPECT_FALSE(page.SaveToProfile(saved));
      // Not stored as 0.0.0.0, nor as port 4464.
      EXPECT_EQ(saved.WifiServerIp, p.WifiServerIp);
      EXPECT_EQ(saved.WifiAuxServerIp, p.WifiAuxServerIp);
      // Not compared with the old port: ports are stored before addresses, so for the provider
      // with a host name its valid 5000 may already be in the profile when the address is refused.
      EXPECT_NE(saved.WifiServerPort, 4464);
      EXPECT_NE(saved.WifiAuxServerPort, 4464);
    }
  }
}

TEST_F(WifiInternetPageWithProviders, WithoutAFileTheListHoldsTheDefaultEntry) {
  // A second page without a window is enough, since the list is read when the file is set and not
  // when the page is created.
  CQVWifiTab3_Internet other;
  other.SetProviderFile(folder_ / "absent.ini");
  ASSERT_EQ(other.Providers().size(), 1u);
  EXPECT_EQ(other.Providers()[0].port, 20200);
}

}  // namespace
}  // namespace qv
