// The peripherals page (dialog 194): template and the page's own fuel-sensor
// items, load and save of every field, keys, camera periods and their
// refusal, the reader radios, model options and the messages.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "page_fixture.h"
#include "pages/page_factory.h"
#include "pages/peripherals_page.h"
#include "resources/peripherals_page_dialog.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::peripherals_page;
using pages_test::Changes;

using Texts = std::vector<std::string>;
// Drives the peripherals page through a test window: a profile is loaded, controls are clicked or
// typed into, and the saved profile, the greyed controls and the messages are compared. The dialog
// template is checked on its own, without a window. The tests share a profile whose flags are set
// to telling values, and a fixture that lists the controls which the model options can grey. Model
// options act on the page's current state, so the order of load, radio click and option call
// matters in the tests that use them.
const Texts kPollItems = {" Запрещен", " 5 секунд", " 30 секунд", " 2 минуты",
                          " 5 минут",  " 10 минут", " 15 минут",  " 20 минут"};
const Texts kFuel[3] = {
    {" Цифровой", " Частотный (IN1)", " Аналоговый (AN1)", " CAN"},
    {" Цифровой", " Частотный (IN2)", " Аналоговый (AN2)", " CAN"},
    {" Цифровой", " Частотный (IN3)", " Аналоговый (AN3)", " CAN"},
};

// Every field of the page away from its default.
QVDRV_Profile_t PeripheralsProfile(uint32_t seed = 194) {
  // The seed fills the whole record first, then the fields of this page get fixed values. A page
  // that writes outside its own fields therefore shows up in the byte comparison, whatever the
  // seed.
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.RfidReader = 1;
    f.RfidSound = 1;
    f.RfidLight = 1;
    f.SensorPolling = 1;
    f.Cam1Resolution = 1;
    // 127 is the largest period the page accepts; the refusal cases below start at 128.
    f.Cam1Period = 127;
    f.Cam1In1 = 1;
    f.Cam1In2 = 0;
    f.Cam1In3 = 1;
    f.Cam1Send = 1;
    f.Cam2Resolution = 1;
    f.Cam2Period = 45;
    f.Cam2In1 = 0;
    f.Cam2In2 = 1;
    f.Cam2In3 = 1;
    f.Cam2Send = 1;
    // The three sensor kinds differ, so a mix-up between the lists would show, and each one serves
    // as the selected index that the model option test expects to be kept.
    f.LlsKind1 = 3;
    f.LlsKind2 = 2;
    f.LlsKind3 = 1;
    f.MeterPeriod = 7;
    f.MeterType = 1;
    f.DsePeriod = 5;
    f.DsePanel2 = 1;
  });
  // One key fills all eight hex digits and the other has leading zeros, which the page leaves out:
  // 0x00012AB0 is shown as 12AB0.
  p.IButtonKey1 = 0xDEADBEEF;
  p.IButtonKey2 = 0x00012AB0;
  return p;
}

class PeripheralsPage : public pages_test::PageTest<CQV3Tab7_RFID> {
 protected:
  // Eleven controls for each of the two cameras and the two card boxes, 24 ids in all. A control
  // that the model options grey but that is missing here would go unnoticed by the tests using
  // Greyed().
  std::vector<int> CameraIds() const {
    std::vector<int> ids;
    for (const Camera& c : kCamera)
      for (int id : {c.group, c.resolutionCaption, c.resolution, c.periodCaption, c.period, c.periodUnit,
                     c.inputsCaption, c.onInput[0], c.onInput[1], c.onInput[2], c.toServer})
        ids.push_back(id);
    ids.push_back(kCardSoundCheck);
    ids.push_back(kCardLightCheck);
    return ids;
  }
  // The ids of the list that are greyed.
  std::vector<int> Greyed() const {
    std::vector<int> out;
    for (int id : CameraIds())
      if (!Enabled(id)) out.push_back(id);
    return out;
  }
};

// Reads the template as data, before any page code has run, so what the page adds itself, such as
// the fuel-sensor items, is left to the window tests.
TEST(PeripheralsPageTemplate, ControlsCaptionsItemsAndLimits) {
  const DialogTemplate* tpl = FindPageTemplate(194);
  ASSERT_NE(tpl, nullptr);
  std::vector<std::pair<int, std::string>> controls;
  std::map<int, const ControlTemplate*> byId;
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    // Captions are compared separately at the end by their text, since several of them repeat for
    // both cameras.
    if (c->kind == ControlKind::Static || c->kind == ControlKind::Group) continue;  // captions below
    controls.emplace_back(c->id, c->text);
    byId[c->id] = c;
  }
  // The comparison is of ordered lists, so it pins the sequence of the controls in the template as
  // well as their ids and texts. Moving a control fails here even if nothing else about it
  // changes.
  EXPECT_EQ(controls, (std::vector<std::pair<int, std::string>>{
                          {1279, "Считыватель RS232"},
                          {1280, "Считыватель с эмуляцией LLS3 (RS485)"},
                          {1281, "Считыватель 1-Wire"},
                          {1172, "Разрешить звуковую сигнализацию при обнаружении карты"},
                          {1173, "Разрешить световую индикацию при обнаружении карты"},
                          {1174, "Разрешить опрос датчиков"},
                          {1040, ""},
                          {1041, ""},
                          {1224, ""},
                          {1042, ""},
                          {1176, "IN1"},
                          {1177, "IN2"},
                          {1183, "IN3"},
                          {1179, "Передавать изображение на сервер"},
                          {1225, ""},
                          {1043, ""},
                          {1184, "IN1"},
                          {1185, "IN2"},
                          {1186, "IN3"},
                          {1181, "Передавать изображение на сервер"},
                          {1223, ""},
                          {1227, ""},
                          {1228, ""},
                          {1230, ""},
                          {1231, ""},
                          {1232, ""},
                          {1180, "Панель №1 (адрес 10)"},
                          {1182, "Панель №2 (адрес 20)"},
                      }));
  EXPECT_EQ(byId[1224]->items, (Texts{" 320x240", " 640x480"}));
  EXPECT_EQ(byId[1225]->items, (Texts{" 320x240", " 640x480"}));
  EXPECT_EQ(byId[1230]->items, kPollItems);
  EXPECT_EQ(byId[1232]->items, kPollItems);
  EXPECT_EQ(byId[1231]->items, (Texts{" СЕ303 (Энергомера)", " Меркурий 230 (Инкотекс)"}));
  // Eight hex digits are exactly the 32 bits of a key.
  for (int id : {1040, 1041}) EXPECT_EQ(byId[id]->limit, 8);
  // Three digits still let a user type 128 to 999, above the largest period, so the limit alone is
  // not enough and the save has to check the range.
  for (int id : {1042, 1043}) {
    EXPECT_EQ(byId[id]->limit, 3);
    EXPECT_TRUE(byId[id]->flags & style::Number);
  }
  EXPECT_EQ(pages_test::CaptionsOf(*tpl),
            (Texts{"Режимы работы считывателя RFID",
                   "Датчики 1-Wire",
                   "Контроллер считывает температуру с датчиков температуры (до 8 штук) и обнаруживает ключи "
                   "iButton (до 4 штук). 2 ключа iButton могут быть заранее определены для последующей передачи "
                   "в отчетах признаками есть/нет.",
                   "Серийный номер ключа 1:",
                   "Серийный номер ключа 2:",
                   "При обнаружении ключа, не определенного в профиле, его код передается в отчете в виде первых "
                   "8-ми значащих чисел серийного номера (4 байта)",
                   "Камера 1",
                   "Разрешение:",
                   "Периодичность съемки:",
                   "мин",
                   "Снимок по входу:",
                   "Камера 2",
                   "Разрешение:",
                   "Периодичность съемки:",
                   "мин",
                   "Снимок по входу:",
                   "ДУЖ",
                   "ДУЖ 1:",
                   "ДУЖ 2:",
                   "ДУЖ 3:",
                   "Счетчик электроэнергии",
                   "Период опроса:",
                   "Тип счетчика:",
                   "Панель DSE 7510",
                   "Период опроса:"}));
}

// No profile is loaded here: the page has to fill the lists when it is set up, since a load can
// select an index only in a list that already has its items.
TEST_F(PeripheralsPage, ThePageFillsTheFuelSensorItems) {
  for (int n = 0; n < 3; ++n) EXPECT_EQ(Items(kFuelCombo[n]), kFuel[n]) << n;
}

TEST_F(PeripheralsPage, AnUnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    // These are the three kinds that have a radio button. Kind 3 has none and gets its own test.
    for (unsigned reader : {0u, 1u, 2u}) {
      QVDRV_Profile_t p = PeripheralsProfile(seed);
      pages_test::EditFlags(p, [&](QVDRV_Flags_t& f) { f.RfidReader = reader; });
      QVDRV_Profile_t saved{};
      ASSERT_TRUE(LoadSave(p, saved));
      EXPECT_TRUE(pages_test::SameBytes(p, saved)) << seed << " " << reader;
    }
  }
}

// With no radio checked, the save must not fall back to some default kind. It keeps the 3 from the
// loaded profile until a radio is checked, and then writes that radio's number, 0 for the first
// one.
TEST_F(PeripheralsPage, ReaderKind3SelectsNoRadioAndStaysUntilOneIsChosen) {
  QVDRV_Profile_t p = PeripheralsProfile();
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.RfidReader = 3; });
  page.LoadFromProfile(p);
  EXPECT_FALSE(Checked(kRs232Radio) || Checked(kLls3Radio) || Checked(kOneWireRadio));
  EXPECT_FALSE(Enabled(kCardSoundCheck));
  QVDRV_Profile_t saved = ExpectSaveGivesBack(p);
  // Sets the radio directly rather than by a simulated click, so the save has to go by the state
  // of the buttons.
  CheckRadioButton(h, kRs232Radio, kOneWireRadio, kRs232Radio);
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(pages_test::FlagsOf(saved).RfidReader, 0);
}

TEST_F(PeripheralsPage, LoadShowsEveryField) {
  page.LoadFromProfile(PeripheralsProfile());
  EXPECT_TRUE(Checked(kLls3Radio));
  EXPECT_FALSE(Checked(kRs232Radio));
  EXPECT_EQ(Text(kKey1Edit), "DEADBEEF");
  EXPECT_EQ(Text(kKey2Edit), "12AB0");
  EXPECT_EQ(Text(kCamera[0].period), "127");
  EXPECT_EQ(Text(kCamera[1].period), "45");
  EXPECT_EQ(Sel(kFuelCombo[0]), 3);
  EXPECT_EQ(Sel(kMeterPeriodCombo), 7);
  EXPECT_EQ(Sel(kDsePeriodCombo), 5);
  // The shared profile sets a flag for panel 2 but none for panel 1, whose box is expected to be
  // checked regardless.
  EXPECT_TRUE(Checked(kDsePanel1Check));
  // The index in onInput is one less than the input's number: Cam2In3 is 1 and Cam2In1 is 0.
  EXPECT_TRUE(Checked(kCamera[1].onInput[2]));
  EXPECT_FALSE(Checked(kCamera[1].onInput[0]));
}

TEST_F(PeripheralsPage, KeysAndCameraPeriods) {
  struct Case {
    const char* key1;
    const char* period1;
    bool ok;
    uint32_t storedKey1;
    unsigned storedPeriod1;
    const char* shownKey1;
  } cases[] = {
      {"abcdef01", "10", true, 0xABCDEF01, 10, "ABCDEF01"},
      {"", "", true, 0, 0, "0"},
      {"00000FF", "0", true, 0xFF, 0, "FF"},
      {"FFFFFFFF", "127", true, 0xFFFFFFFF, 127, "FFFFFFFF"},
      // Refused, never cut to the field: the key is stored by then, the flags are not.
      {"12", "128", false, 0x12, 127, nullptr},
      {"12", "200", false, 0x12, 127, nullptr},
      {"123456789", "5", false, 0xDEADBEEF, 127, nullptr},  // 36 bits, set from code
  };
  // The save works in steps: keys first, flags after the periods have passed. With key "12" and
  // period "128" the key becomes 0x12 while the period stays 127. With "123456789" the key itself
  // is refused, so the old key stays as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key1);
    const QVDRV_Profile_t p = PeripheralsProfile();
    page.LoadFromProfile(p);
    Click(kSensorPollCheck);  // a flag change that a refusal leaves unwritten
    Type(kKey1Edit, c.key1);
    Type(kCamera[0].period, c.period1);
    // Starts from the loaded profile, so a field that a refused save did not reach still holds its
    // old value.
    QVDRV_Profile_t saved = p;
    EXPECT_EQ(page.SaveToProfile(saved), c.ok);
    EXPECT_EQ(saved.IButtonKey1, c.storedKey1);
    EXPECT_EQ(pages_test::FlagsOf(saved).Cam1Period, c.storedPeriod1);
    // The shared profile has polling on and the click turned it off, so a 1 here means that none
    // of the flag changes got through.
    EXPECT_EQ(pages_test::FlagsOf(saved).SensorPolling, c.ok ? 0 : 1);
    // Loading again shows the key in its normal form: capitals, no leading zeros, and a single 0
    // for an emptied field.
    if (c.shownKey1) {
      page.LoadFromProfile(saved);
      EXPECT_EQ(Text(kKey1Edit), c.shownKey1);
    }
  }
  // Parsing stops at the first character that is not a hex digit, so "1aZ9" gives 0x1A and the 9
  // is lost. The starting 7 shows that the result is written over it.
  uint32_t key = 7;
  EXPECT_TRUE(ParseKeyText("1aZ9", key));
  EXPECT_EQ(key, 0x1Au);
}

// The card boxes are open to the user under the RS232 reader alone. Greying leaves the check marks
// alone, and the save still writes them: with the 1-Wire reader chosen, both flags stay 1.
TEST_F(PeripheralsPage, TheReaderRadiosGateTheCardBoxes) {
  page.LoadFromProfile(PeripheralsProfile());  // LLS3 emulation
  EXPECT_FALSE(Enabled(kCardSoundCheck));
  EXPECT_FALSE(Enabled(kCardLightCheck));
  ClickRadio(kRs232Radio, kOneWireRadio, kRs232Radio);
  EXPECT_TRUE(Enabled(kCardSoundCheck));
  EXPECT_TRUE(Enabled(kCardLightCheck));
  ClickRadio(kRs232Radio, kOneWireRadio, kOneWireRadio);
  EXPECT_FALSE(Enabled(kCardSoundCheck));
  EXPECT_TRUE(Checked(kCardSoundCheck));  // greyed, not cleared
  QVDRV_Profile_t p = PeripheralsProfile();
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(pages_test::FlagsOf(p).RfidReader, 2);
  EXPECT_EQ(pages_test::FlagsOf(p).RfidSound, 1);
  EXPECT_EQ(pages_test::FlagsOf(p).RfidLight, 1);
  // Under flag a the boxes stay greyed whatever reader is chosen.
  page.SetModelOptions(1, 0);
  ClickRadio(kRs232Radio, kOneWireRadio, kRs232Radio);
  EXPECT_FALSE(Enabled(kCardSoundCheck));
  page.LoadFromProfile(p);
  EXPECT_FALSE(Enabled(kCardLightCheck));
}

TEST_F(PeripheralsPage, TheMessagesAtNotifyWnd) {
  page.LoadFromProfile(PeripheralsProfile());
  // Setting the text of an edit reports a change even when the page does it, so a load gives four.
  // Checks, radios and lists add none.
  EXPECT_EQ(Messages(), Changes(4));  // the text changes of the key and period edits
  std::vector<std::pair<std::string, std::function<void()>>> actions;
  for (int id : {1172, 1173, 1174, 1176, 1177, 1182, 1183, 1184, 1185, 1186, 1179, 1181})
    actions.emplace_back("check " + std::to_string(id), [this, id] { Click(id); });
  // Index 1 is already selected in both resolution lists and in the meter type list, as the
  // profile holds 1 there. Choosing it again still has to report a change.
  for (int id : {1223, 1224, 1227, 1228, 1230, 1231, 1232, 1225})
    actions.emplace_back("combo " + std::to_string(id), [this, id] { Choose(id, 1); });
  for (int id : {1042, 1043, 1040, 1041})
    actions.emplace_back("edit " + std::to_string(id), [this, id] { Type(id, "12"); });
  // The profile starts on 1280, so this order makes each click move to another radio.
  for (int id : {1279, 1280, 1281})
    actions.emplace_back("radio " + std::to_string(id), [this, id] { ClickRadio(1279, 1281, id); });
  ExpectOneChangeEach(actions);
  // Panel 1 cannot be cleared and changes nothing.
  ClearMessages();
  Click(kDsePanel1Check);
  EXPECT_TRUE(Checked(kDsePanel1Check));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PeripheralsPage, ModelOptionSequences) {
  page.LoadFromProfile(PeripheralsProfile());
  // The loaded reader is the LLS3 emulation, which greys the card boxes by itself. RS232 opens
  // them, so that whatever is greyed afterwards comes from the model options.
  ClickRadio(kRs232Radio, kOneWireRadio, kRs232Radio);
  ASSERT_TRUE(Greyed().empty());
  const Camera& c1 = kCamera[0];
  const Camera& c2 = kCamera[1];
  // Flag a: the card boxes, camera 1 and camera 2's row controls.
  const std::vector<int> underA = {c1.group,      c1.periodCaption, c1.period,     c1.periodUnit,   c1.inputsCaption,
                                   c1.onInput[0], c1.onInput[1],    c1.onInput[2], c1.toServer,     c1.resolution,
                                   c2.resolution, c2.periodCaption, c2.period,     c2.periodUnit,   c2.onInput[0],
                                   c2.onInput[1], c2.onInput[2],    c2.toServer,   kCardSoundCheck, kCardLightCheck};
  // Flag b: both cameras but the two "Снимок по входу:" captions.
  const std::vector<int> underB = {c1.group,      c1.resolutionCaption, c1.resolution, c1.periodCaption, c1.period,
                                   c1.periodUnit, c1.onInput[0],        c1.onInput[1], c1.onInput[2],    c1.toServer,
                                   c2.group,      c2.resolutionCaption, c2.resolution, c2.periodCaption, c2.period,
                                   c2.periodUnit, c2.onInput[0],        c2.onInput[1], c2.onInput[2],    c2.toServer};
  const auto sorted = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // Greyed() gives an id once, so ids found in both lists must not be doubled. The union has 23 of
  // the 24 ids: the inputs caption of camera 2 alone stays enabled.
  std::vector<int> both = underA;
  for (int id : underB)
    if (std::find(both.begin(), both.end(), id) == both.end()) both.push_back(id);
  // The blank items hold the place of choices that flag b takes away. The list index is the stored
  // kind, so removing an item would shift the ones after it; CAN has to stay at 3.
  const Texts fuelB2 = {" RS485/RS232", " Частотный (IN2)", " ", " CAN"};
  const Texts fuelB3 = {" RS485/RS232", " ", " ", " CAN"};
  struct Step {
    int a, b;
    std::vector<int> greyed;
    bool itemsB;
  } steps[] = {
      {0, 1, underB, true},
      {1, 0, underA, false},
      {1, 1, both, true},
      {0, 0, {}, false},
  };
  // The steps run on one page without a reload, so each one also has to undo the one before. Going
  // from b to a, for example, must enable the group of camera 2 again.
  for (const auto& s : steps) {
    page.SetModelOptions(s.a, s.b);
    EXPECT_EQ(sorted(Greyed()), sorted(s.greyed)) << s.a << s.b;
    EXPECT_EQ(Items(kFuelCombo[0]), kFuel[0]);
    EXPECT_EQ(Items(kFuelCombo[1]), s.itemsB ? fuelB2 : kFuel[1]);
    EXPECT_EQ(Items(kFuelCombo[2]), s.itemsB ? fuelB3 : kFuel[2]);
    // Each list keeps its selected index.
    EXPECT_EQ(Sel(kFuelCombo[0]), 3);
    // Under flag b this selection rests on a blank item, as does index 1 of the third list. Both
    // are kept, so the stored kinds survive.
    EXPECT_EQ(Sel(kFuelCombo[1]), 2);
    EXPECT_EQ(Sel(kFuelCombo[2]), 1);
  }
  // The same values again change nothing.
  page.SetModelOptions(0, 1);
  // Enabling the control by hand leaves a mark: if the second identical call did its work again,
  // the period would be greyed once more.
  EnableWindow(GetDlgItem(h, c1.period), true);
  page.SetModelOptions(0, 1);
  EXPECT_TRUE(Enabled(c1.period));
}

}  // namespace
}  // namespace qv
