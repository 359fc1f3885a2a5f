// The peripheral pages of the diagnostics dialogs (198, 199, 200, 201, 206,
// 208, 231), the SD-card dialog (205) and the odometer dialog (230).
#include "resources/diagnostics_dialogs.h"
#include "resources/diagnostics_ids.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace diag;

namespace {

// The order follows kFolderBoxes and the other four-entry id arrays of the folders: index 2 is
// ReqPic1, box 1174. Reordering the names alone would put a name beside another folder's box and
// figures.
constexpr const char* kFolderNames[4] = {"QV5\\CurPic1\\", "QV5\\CurPic2\\", "QV5\\ReqPic1\\", "QV5\\ReqPic2\\"};

// Rows packed densely, as the tab of the diagnostics dialog has little room.
DialogTemplate Page(int id, int width, int height, std::vector<ControlTemplate> controls) {
  // The child style lets the page sit inside the diagnostics dialog instead of standing as a
  // window of its own. The controls come in by value and are moved on, so a caller hands over its
  // vector and must not read it afterwards.
  return Dialog(id, "", std::move(controls)).Style(dialog_style::Child | dialog_style::Dense).Size(width, height);
}

// Labels take the room their text needs; the width is the template's least.
ControlTemplate Label(int id, const char* text, int) { return Static(id, text).Right(); }
// For labels without an id, which code cannot look up later. The number is ignored here as in the
// overload above, so changing the 90 of an RS485 row alters nothing on screen.
ControlTemplate Label(const char* text, int) { return Static(text).Right(); }
// Unlike a label, a value keeps the width given here, so the figure must cover the longest text
// written later. The default text is empty; some pages pass a first text that stands until a
// reading replaces it.
ControlTemplate Value(int id, int width, const char* text = "") { return Static(id, text).Width(width).FixedWidth(); }

}  // namespace

// Several value ids also occur in the frame dialogs: 1095 is engine time here and kIgnitionText
// there. The page being a dialog of its own keeps them apart, so look these controls up in the
// page, not in the frame.
const DialogTemplate& CanPageDialog() {
  static const char* const kLabels[8] = {
      "Время работы:", "Полный расход:",     "Уровень топлива:",   "Температура:",
      "Пробег:",       "Давление на ось 1:", "Давление на ось 2:", "Давление на ось 3:"};
  // The lambda runs once, on the first call, and later calls return the same object. It can use
  // kLabels without a capture because that array is static too.
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows;
    // Three arrays run in step, and their ids are not in numeric order: i = 2 joins label 1211,
    // "Уровень топлива:" and value 1102. A new or moved row has to change all three arrays and the
    // bound 8 together.
    for (int i = 0; i < 8; ++i)
      rows.push_back(Row({Label(kCanLabels[i], kLabels[i], 68), Value(kCanValues[i], 72, "ошибка")}));
    return Page(kCanPage, 258, 86, {Column(std::move(rows))});
  }();
  return dialog;
}

// Room for "Карта: " with the longest card number and " (убрана)".
const DialogTemplate& RfidPageDialog() {
  // The text "Static" is only what the field holds until the first card status is written.
  static const DialogTemplate dialog = Page(kRfidPage, 258, 50, {Value(kRfidText, 200, "Static")});
  return dialog;
}

// Label id 1213 and value id 1222 occur on the iButton page as well, where 1222 is the first key
// and not sensor 5. A lookup therefore has to start from the right page.
const DialogTemplate& TemperaturePageDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> left;
    std::vector<ControlTemplate> right;
    // Sensors are numbered from 1 while the arrays start at 0. Index 3 gives "4)" at the foot of
    // the left column, and index 4 gives "5)" with value 1222 at the head of the right one.
    for (int i = 0; i < 8; ++i) {
      const std::string label = std::to_string(i + 1) + ")";
      (i < 4 ? left : right)
          .push_back(Row({Label(kTemperatureLabels[i], label.c_str(), 12), Value(kTemperatureValues[i], 36)}));
    }
    return Page(kTemperaturePage, 258, 50, {Columns({Column(std::move(left)), Column(std::move(right)), Stretch()})});
  }();
  return dialog;
}

const DialogTemplate& IButtonPageDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows;
    // Same numbering as on the temperature page, but the four keys fit in one column, and a value
    // gets 123 instead of 36 because a key's text is longer than a temperature.
    for (int i = 0; i < 4; ++i) {
      const std::string label = std::to_string(i + 1) + ")";
      rows.push_back(Row({Label(kIButtonLabels[i], label.c_str(), 12), Value(kIButtonValues[i], 123, "Static")}));
    }
    return Page(kIButtonPage, 258, 50, {Column(std::move(rows))});
  }();
  return dialog;
}

// The header of the first column stands over the folder names and the counts,
// so each row holds a folder name with its count in its first cell.
const DialogTemplate& CameraPageDialog() {
  // Must stay in the order of kFolderBoxes, kCameraPhotoCounts and kCameraLastPhotos, which the
  // loop below reads with the same index.
  static const char* const kDirs[4] = {"CurPic1:", "CurPic2:", "ReqPic1:", "ReqPic2:"};
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows;
    rows.push_back(Row({Static("Снимков (неудачных):"), Static(""), Static("Время последнего снимка:")}));
    for (int i = 0; i < 4; ++i) {
      // The inner row makes the name (36) and the count (70) one cell, so this row has three cells
      // like the header: name with count, check box, time. Without it the box would fall under the
      // wrong heading.
      rows.push_back(Row({Row({Static(kDirs[i]).Width(36), Value(kCameraPhotoCounts[i], 70)}),
                          Check(kFolderBoxes[i], ""), Value(kCameraLastPhotos[i], 156)}));
    }
    rows.push_back(Row({Button(kCameraResetButton, "Сбросить статистику для выбранных директорий"), Stretch()}));
    rows.push_back(Row({Static("Камера 1:").Width(44), Value(kCamera1Text, 208), Stretch()}));
    rows.push_back(Row({Static("Камера 2:").Width(44), Value(kCamera2Text, 208), Stretch()}));
    return Page(kCameraPage, 258, 86, {Column(std::move(rows))});
  }();
  return dialog;
}

const DialogTemplate& Rs485PageDialog() {
  // The three devices have separate id constants rather than an array, so the rows are written out
  // and no lambda is needed.
  static const DialogTemplate dialog = Page(
      kRs485Page, 258, 86,
      {
          Row({Label("Счетчик электроэнергии:", 90), Value(kRs485MeterText, 144)}),
          Row({Label("Панель DEEP SEA 1:", 90), Value(kRs485Panel1Text, 144)}),
          Row({Label("Панель DEEP SEA 2:", 90), Value(kRs485Panel2Text, 144)}),
      });
  return dialog;
}

const DialogTemplate& LbsPageDialog() {
  static const char* const kLabels[4] = {"MCC:", "MNC:", "LAC:", "CID:"};
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows;
    // The index ties the caption to kLbsValues: i = 2 puts "LAC:" before field 1348.
    for (int i = 0; i < 4; ++i) rows.push_back(Row({Label(kLabels[i], 24), Value(kLbsValues[i], 54)}));
    return Page(kLbsPage, 258, 50, {Column(std::move(rows))});
  }();
  return dialog;
}

const DialogTemplate& SdCardDialog() {
  // The check boxes have the same ids as on the camera page, and 1256 to 1260 are transfer states
  // here but photo times and the reset button there. Code serving both windows must know which one
  // it is addressing.
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> folders;
    // The empty static of width 10 stands over the check boxes, giving the header five cells like
    // the rows below.
    folders.push_back(Row(
        {Static("").Width(10), Static("Директория:"), Static("Дни:"), Static("Количество:"), Static("Размер, Кб:")}));
    for (int i = 0; i < 4; ++i) {
      folders.push_back(
          Row({Check(kFolderBoxes[i], ""), Static(kSdFolderNames[i], kFolderNames[i]), Value(kSdFolderDays[i], 18, "0"),
               Value(kSdFolderCounts[i], 30, "0"), Static(kSdFolderSizes[i], "0").Right().Width(72)}));
    }
    folders.push_back(Button(kSdDeleteButton, "Удалить снимки из выбранных директорий"));
    std::vector<ControlTemplate> transfer;
    transfer.push_back(Row({Static("Текущее состояние: "), Value(kSdTransferText, 310)}));
    transfer.push_back(Row({Static("Директория:"), Static("Статус:")}));
    for (int i = 0; i < 4; ++i) {
      transfer.push_back(Row({Static(kFolderNames[i]), Value(kSdFolderTransfers[i], i == 1 ? 170 : 176, "0")}));
    }
    // Both vectors are moved into their groups here, so any further row has to be pushed before
    // this point.
    return Dialog(kSdCardDialog, "SD/MMC карта",
                  {
                      Row({Label("Статус:", 66), Value(kSdStatusText, 146)}),
                      Row({Label("Файловая система:", 66), Value(kSdFileSystemText, 146)}),
                      Row({Label("Объем диска, Mб:", 66), Value(kSdSizeText, 146)}),
                      Row({Label("Свободно, Mб:", 66), Value(kSdFreeText, 146)}),
                      Group("Снимки", std::move(folders)),
                      Group("Передача снимков на сервер", std::move(transfer)),
                  })
        .Style(dialog_style::Hidden)
        .Size(345, 242);
  }();
  return dialog;
}

const DialogTemplate& OdometerDialog() {
  // The edit takes the width the other controls leave. OK is the default button, so Enter in the
  // edit confirms the new value.
  static const DialogTemplate dialog = Dialog(kOdometerDialog, "Установка показания одометра",
                                              {
                                                  Row({Static("Новое значение:"), Edit(kOdometerEdit).Expand(),
                                                       Static("м"), Button(IDOK, "OK").Default()}),
                                              })
                                           .Size(196, 27);
  return dialog;
}

}  // namespace resources
