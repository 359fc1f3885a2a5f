// Dialog 193: the report viewer of the newer models.
#include "resources/report_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Supplies the column headings and pixel widths of the report list and builds the viewer's window
// template. The two arrays run in parallel: one index means the same column in both. ReportDialog
// passes only the headings to the list, so the widths are not part of the template and have to be
// applied to the list separately. The list sits between the reading controls above and the pager,
// map and save buttons below.
const char* const kReportColumnHeadings[kReportColumnCount] = {
    "Время",       "Событие",
    "Широта",      "Долгота",
    "Курс",        "Высота",
    "Скорость",    "IN1...IN3",
    "AN1",         "AN2",
    "AN3",         "Счетчик IN1",
    "OUT1...OUT3", "SIM",
    "GPS антенна", "Внешнее питание",
    "Зажигание",   "Регистрация GSM",
    "Аккумулятор", "Движение",
    "LLS1",        "LLS2",
    "LLS3",        "RFID",
};

// Goes by index with the headings: entry 0 gives "Время" 125 pixels, entry 13 gives "SIM" 45.
// Insert or move a column in both arrays at once and adjust kReportColumnCount. A list that is too
// short still compiles and leaves a width of 0 at the end.
const int kReportColumnWidths[kReportColumnCount] = {
    125, 70, 105, 105, 40, 50, 65, 65, 35, 35, 35, 75, 80, 45, 80, 105, 70, 100, 80, 80, 80, 80, 80, 80,
};

const DialogTemplate& ReportDialog() {
  static const DialogTemplate dialog = [] {
    // Every heading has to be a real string here, because building a std::string from a null
    // pointer is undefined. If the count grows without a new heading, the last entry becomes such
    // a null pointer.
    std::vector<std::string> headings(kReportColumnHeadings, kReportColumnHeadings + kReportColumnCount);
    return Dialog(kReportDialog, "Просмотр отчетов",
                  {
                      Row({
                          Group("Обновить информацию",
                                {
                                    Row({Button(kReadNewButton, "Отобразить новые отчеты"),
                                         Button(kReadLastButton, "Отобразить последние"),
                                         Edit(kReadLastEdit).Number().Width(40),
                                         Check(kRealTimeCheck, "Отображать отчеты в реальном времени")}),
                                }),
                          Stretch(),
                          Column({
                              Static("Отображение времени:"),
                              Row({Combo(kTimeModeCombo, {"Всемирное", "Как в Windows", "Локальное"}).Width(90),
                                   Button(kOffsetSignButton, "+").Width(14),
                                   TimePicker(kOffsetPicker, "HH:mm").Width(40)}),
                          }),
                      }),
                      List(kReportList, headings)
                          .Flags(style::GridLines | style::SingleSelection)
                          .Width(600)
                          .Height(250)
                          .Expand(),
                      Row({Button(kFirstPageButton, "<<").Width(20), Button(kPreviousPageButton, "<").Width(20),
                           Static(kPagerText, "").Center().Width(50), Button(kNextPageButton, ">").Width(20),
                           Button(kLastPageButton, ">>").Width(20), Stretch(), Button(kShowMapButton, "Показать"),
                           Button(kSaveTextButton, "Сохранить в текстовый файл"),
                           Button(kSaveLxButton, "Сохранить в формате Tervak Kartovid"),
                           Button(IDOK, "Закрыть").Default()}),
                  })
        .Style(dialog_style::Resizable);
  }();
  return dialog;
}

}  // namespace resources
