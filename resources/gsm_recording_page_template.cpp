// Dialog 190: the "Регистратор" page of the GSM and WiFi models, with the
// panic button (its notice drawn red by the page) and the counter reset.
#include "resources/recording_page_parts.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace recording_page;

// Returns one shared template, built on the first call. The left column is assembled at run time
// from the shared row builders, the right one is written out in place.
const DialogTemplate& GsmRecordingPageDialog() {
  // The lambda is called at once, which lets the loops below run as part of the one-time
  // initialisation of the static.
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows = RecordingRows(kThreeCountersCaption);
    // The order of the pushes is the order on the page: the common rows, then AnRow(0) to
    // AnRow(2), then the edge rows.
    for (int n = 0; n < 3; ++n) rows.push_back(AnRow(n));
    // Each row is moved out of the list EdgeRows returns, which is not used again after the loop.
    for (ControlTemplate& edge : EdgeRows(3)) rows.push_back(std::move(edge));
    return Dialog(kGsmRecordingPage, "",
                  {
                      Columns({
                          Column({Group("Запись отчетов в память контроллера", rows)}),
                          Column({
                              Group("Тревожная кнопка",
                                    {
                                        Row({Combo(kPanicCombo,
                                                   {kPanicItems[0], kPanicItems[1], kPanicItems[2], kPanicItems[3]})
                                                 .Width(70),
                                             Stretch()}),
                                        Static(kPanicNotice, kPanicNoticeText).Multiline().Hidden(),
                                    }),
                              Group("Обнуление счетчиков после записи отчета",
                                    {
                                        Check(kCounterResetBox[0], "Счетчик 1"),
                                        Check(kCounterResetBox[1], "Счетчик 2"),
                                        Check(kCounterResetBox[2], "Счетчик 3"),
                                    }),
                          }),
                      }),
                      Stretch(),
                  })
        .Style(dialog_style::Child)
        .Size(458, 254);
  }();
  return dialog;
}

}  // namespace resources
