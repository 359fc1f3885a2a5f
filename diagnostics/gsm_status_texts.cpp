#include "diagnostics/gsm_status_texts.h"

namespace qv {

namespace {

bool Bit(uint32_t value, int n) { return (value >> n) & 1; }

}  // namespace

const char* AntennaText(uint8_t state) {
  switch (state) {
    case 0:
      return "ОК";
    case 1:
      return "инициализируется";
    case 2:
      return "КЗ";
    default:
      return "отсутствует";
  }
}

std::string SimText(const HwView& v) {
  if (!Bit(v.gsmFlags, 1)) return "Не установлена";
  if (Bit(v.gsmFlags, 2)) return "Невозможно ввести PIN код";
  if (Bit(v.gsmFlags, 4)) return "Требуется PUK код";
  if (Bit(v.gsmFlags, 3)) return "Неверный PIN код";
  return v.simText.empty() ? "Установлена" : v.simText;
}

const char* TcpText(const HwView& v) {
  if (Bit(v.gsmFlags, 6)) return "Ошибка GPRS соединения";
  if (Bit(v.gsmFlags, 7)) return "Ошибка TCP соединения";
  return Bit(v.memFlags, 0) ? "Установлено" : "Не установлено";
}

}  // namespace qv
