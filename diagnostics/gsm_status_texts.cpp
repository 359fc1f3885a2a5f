/*
 * Turns the flag bytes of one HwView into the phrases of the GSM cells and hands them to the
 * caller's DisplayBatch. SimText and TcpText test their bits in a fixed order and return at the
 * first match, so that order decides which of several faults is shown. No state is kept between
 * calls.
 */
#include "diagnostics/gsm_status_texts.h"

#include "common/format_std_string.h"
#include "diagnostics/display_batch.h"
#include "diagnostics/status_bit.h"
#include "resources/status_display_ids.h"

namespace qv {

const char* AntennaText(uint8_t state) {
  switch (state) {
    case 0: return "ОК";
    case 1: return "инициализируется";
    case 2: return "КЗ";
    default: return "отсутствует";
  }
}

std::string SimText(const HwView& v) {
  // Bit 1 clear means no card, which hides the error bits and simText. Bit 4 goes before bit 3:
  // with both set the PUK request shows.
  if (!StatusBit(v.gsmFlags, 1)) return "Не установлена";
  if (StatusBit(v.gsmFlags, 2)) return "Невозможно ввести PIN код";
  if (StatusBit(v.gsmFlags, 4)) return "Требуется PUK код";
  if (StatusBit(v.gsmFlags, 3)) return "Неверный PIN код";
  return v.simText.empty() ? "Установлена" : v.simText;
}

const char* TcpText(const HwView& v) {
  if (StatusBit(v.gsmFlags, 6)) return "Ошибка GPRS соединения";
  if (StatusBit(v.gsmFlags, 7)) return "Ошибка TCP соединения";
  return StatusBit(v.memFlags, 0) ? "Установлено" : "Не установлено";
}

void ShowGsmModuleTexts(DisplayBatch& batch, const HwView& v) {
  using namespace resources::status_display;
  batch.Text(kGsmModelText, v.gsmModelText);
  batch.Text(kImeiText, v.imeiText);
  // The level comes without its sign: 67 shows as "-67 dBm", and 255 marks no reading.
  batch.Text(kSignalLevelText,
             v.gsmLevel == 255 ? std::string("не определено") : FormatStdString("-%d dBm", v.gsmLevel));
  batch.Text(kBerText,
             v.gsmBer == 255.0f ? std::string("не определено") : FormatStdString("%.02f %%", double(v.gsmBer)));
  batch.Text(kRegistrationText, StatusBit(v.gsmFlags, 5) ? "Зарегистрирован" : "Не зарегистрирован");
  batch.Text(kSimStateText, SimText(v));
  batch.Text(kTcpText, TcpText(v));
}

}  // namespace qv
