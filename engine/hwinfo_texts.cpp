/*
 * Turns coded bytes of a hardware-information answer into display texts and packed fields of
 * QVDRV_HwInfo_t. The block decoders take a fixed number of bytes from the shared cursor, return
 * false if these are not there, and then work with plain offsets. Table lookups answer an unknown
 * code with a default, except for the SD results, where null lets the caller print the number.
 * Several decoders look at hw.FwVersion, so the version has to be decoded before they run.
 */
#include "engine/hwinfo_texts.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/device_time.h"
#include "engine/fixed_text.h"
#include "engine/memtext.h"
#include "engine/win1251_text.h"

namespace qv {
namespace {

constexpr size_t kCardRoom = sizeof(QVDRV_HwInfo_t::RfidCard);

const char* GsmFirmwareName(uint8_t code) {
  static const char* const kNames[] = {
      "?",
      "1008B10_SPANSION",
      "1008B14_SST34HF3284",
      "1008B19_SST34HF3284",
      "M10R05A01M32_SST",
      "M10BR05A09S32",
      "1008B17_SST34HF3284",
      "M10BR06A06N32",
      "M95AR01A05",
      "M95AR01A08",
      "M95AR01A11",
      "M95EBR01A03",
      "M95EBR01A04",
      "M95FAR01A04",
      "M95FAR02A04",
      "M95FAR02A08",
  };
  // The code is the index, so the order of the names is fixed by the device; codes 0 to 15 have a
  // name.
  return code < std::size(kNames) ? kNames[code] : "Unsupported!";
}

const char* WifiFirmwareName(uint8_t code) {
  static const char* const kNames[] = {
      "?",
      "WL1230_M63_V05",
      "WL1230_M63_V07B",
      "WL1008_M63_V08D",
      "ESP_A1100_S154",
      "ESP_A1200_S1541",
      "ESP_A1300_S200",
  };
  return code < std::size(kNames) ? kNames[code] : "Unsupported!";
}

const char* ReaderStateText(uint8_t state, bool crcText) {
  switch (state) {
    case 0: return W1251<"Считыватель не обнаружен">();
    case 1: return W1251<"Считыватель обнаружен">();
    case 2: return W1251<"Карта не обнаружена">();
    case 4:
      if (crcText) return W1251<"ошибка CRC">();
      [[fallthrough]];
    default: return W1251<"неизвестное состояние">();
  }
}

// RfidStateText and its form B, which marks a card that is no longer held.
bool RfidCardForm(ByteCursor& cur, QVDRV_HwInfo_t& hw, bool formB) {
  const uint8_t* p = cur.Take(16);
  if (!p) return false;
  SetText(hw.RfidText, "");
  const uint8_t count = std::min<uint8_t>(p[0] & 0x0F, kCardRoom);
  hw.RfidCardLen = count;
  hw.RfidState = p[1];
  // The array is copied whole, whatever the count, so its size may be 11 at most: the copy starts
  // at byte 5 of a 16-byte block.
  std::memcpy(hw.RfidCard, p + 5, kCardRoom);
  if (count == 0) {
    SetText(hw.RfidText, ReaderStateText(hw.RfidState, !formB));
    return true;
  }
  char hex[2 * kCardRoom + 1] = {};
  HexEncode(hex, hw.RfidCard, count);
  SetText(hw.RfidText, W1251<"Карта: ">());
  AppendText(hw.RfidText, hex);
  // In form B state 3 means that the card is still held; with any other state the bytes are those
  // of a card taken away.
  if (formB && hw.RfidState != 3) AppendText(hw.RfidText, W1251<" (убрана)">());
  return true;
}

const char* SdResultName(uint32_t code) {
  static const char* const kNames[] = {
      "OK",
      W1251<"ОШИБКА ЧТЕНИЯ/ЗАПИСИ">(),
      "INT_ERR",
      W1251<"ДИСК НЕ ГОТОВ">(),
      W1251<"ФАЙЛ ОТСУТСТВУЕТ">(),
      W1251<"НЕВЕРНЫЙ ПУТЬ">(),
      W1251<"НЕВЕРНОЕ ИМЯ ПУТИ">(),
      W1251<"ЗАПРЕЩЕНО">(),
      "EXIST",
      W1251<"НЕВЕРНЫЙ ОБЪЕКТ">(),
      W1251<"ДИСК ЗАЩИЩЕН ОТ ЗАПИСИ">(),
      W1251<"НЕВЕРНОЕ ИМЯ ДИСКА">(),
      "NOT ENABLED",
      W1251<"ДИСК НЕ ОТФОРМАТИРОВАН">(),
      "ABORT",
      W1251<"ТАЙМ-АУТ">(),
      "LOCKED",
      W1251<"НЕТ ПАМЯТИ">(),
      W1251<"СЛИШКОМ МНОГО ОТКРЫТЫX ФАЙЛОВ">(),  // the X is Latin, as the controller texts have it
      W1251<"НЕВЕРНЫЙ АРГУМЕНТ">(),
      W1251<"ИНИЦИАЛИЗАЦИЯ...">(),
      W1251<"ДИСК НЕ НАЙДЕН">(),
  };
  return code < std::size(kNames) ? kNames[code] : nullptr;
}

const char* PictureFolder(uint8_t source) {
  switch (source) {
    case 0: return "CurPic1";
    case 1: return "CurPic2";
    case 2: return "ReqPic1";
    default: return "ReqPic2";
  }
}

void ClearSdFields(QVDRV_HwInfo_t& hw) {
  hw.SdValue0 = 0;
  std::memset(hw.SdValues, 0, sizeof hw.SdValues);
  std::memset(hw.SdSizes, 0, sizeof hw.SdSizes);
  hw.SdByte = 0;
  hw.SdResult = 0;
  SetText(hw.PhotoTransferText, "");
  for (auto& text : hw.PhotoQueue) SetText(text, "");
  // 2 stands for no SD data; CameraSdText later changes it to 1 for an OK result or 0 for an
  // error.
  hw.SdState = 2;
}

bool CameraSupported(const QVDRV_HwInfo_t& hw, uint8_t devType) {
  // Both camera decoders ask this before taking bytes. Type 5 firmware below 103 sends no such
  // blocks, so taking them would fail or eat into whatever follows.
  return devType > 4 && !(devType == 5 && hw.FwVersion < 103);
}

void CameraText(char (&out)[40], uint8_t seconds, bool stateOwn, const char* stateName) {
  // Above 240 seconds the camera counts as not found. The reported state belongs to one of the two
  // cameras, so the other gets its text without it; with 0 seconds the owner shows the state
  // alone.
  if (seconds > 240) {
    if (stateOwn)
      FormatText(out, W1251<"Не обнаружена. %s">(), stateName);
    else
      SetText(out, W1251<"Не обнаружена">());
  } else if (!stateOwn) {
    FormatText(out, W1251<"Обнаружена %dс назад">(), seconds);
  } else if (seconds == 0) {
    FormatText(out, "%s", stateName);
  } else {
    FormatText(out, W1251<"Обнаружена %dс назад. %s">(), seconds, stateName);
  }
}

void PhotoText(char (&out)[40], uint32_t time, uint32_t age) {
  if (time == 0 || time == 0xFFFFFFFF) {
    SetText(out, W1251<"Не известно">());
    return;
  }
  QVDRV_DateTime_t d;
  SecsToDate(time, d);
  const int year = d.Year - 2000;
  // 64800 seconds are 18 hours. Below that the age is shown as hours, minutes and seconds: 3725
  // gives 01:02.05. The caller's 16-bit age ends at 65535, little above the limit.
  if (age < 64800)
    FormatText(out, "%02d%02d%02d\\%02d%02d%02d.jpg    %02d:%02d.%02d", d.Day, d.Month, year, d.Hour, d.Minute,
               d.Second, int(age / 3600), int(age / 60 % 60), int(age % 60));
  else
    FormatText(out, W1251<"%02d%02d%02d\\%02d%02d%02d.jpg  > 18ч назад">(), d.Day, d.Month, year, d.Hour, d.Minute,
               d.Second);
}

}  // namespace

char* FormatDigits(uint32_t value, char* out, int n) {
  // Digits are written from the right, so short values get leading zeros and surplus high digits
  // drop: 1234 with n 3 gives 234. No terminator is written; callers provide it.
  for (int i = n - 1; i >= 0; --i) {
    out[i] = char('0' + value % 10);
    value /= 10;
  }
  return out + n;
}

void LongNumberText(char* out, size_t room, const uint8_t* data, size_t available, int form) {
  if (!out || room == 0) return;
  // The zeroed buffer supplies the terminator, so each early return below leaves a valid text with
  // the digits written so far.
  std::memset(out, 0, room);
  if (!data || available == 0) return;
  const size_t digits = std::min<size_t>(data[0], room - 1);
  size_t written = 0;
  size_t at = 1;
  // Each group of nine digits is a 32-bit number. A count of 15 takes four bytes for nine digits
  // and three for the other six, 8 bytes with the count byte; form 2 uses two bytes for the rest.
  while (digits - written >= 9) {
    if (at + 4 > available) return;
    FormatDigits(GetBe32(data + at), out + written, 9);
    written += 9;
    at += 4;
  }
  const size_t rest = digits - written;
  if (rest == 0) return;
  const size_t width = form == 2 ? 2 : 3;
  if (at + width > available) return;
  const uint32_t value = width == 2 ? GetBe16(data + at) : GetBe24(data + at);
  FormatDigits(value, out + written, int(rest));
}

void FixedPointText(char* out, size_t room, uint32_t value) {
  char text[7];
  char digits[5];
  // The low 20 bits are read as hundredths: 630 becomes 006.30. The higher bits are masked off
  // because GsmModuleText passes a word whose upper part holds flags.
  FormatDigits(value & 0xFFFFF, digits, 5);
  std::memcpy(text, digits, 3);
  text[3] = '.';
  std::memcpy(text + 4, digits + 3, 2);
  text[6] = 0;
  if (!out || room == 0) return;
  const size_t n = std::min(room - 1, sizeof text - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}

// Levels 0 to 31 give 113 down to 51, the dBm value without its minus sign; other levels give 255
// for unknown.
uint8_t SignalFromLevel(uint8_t level) { return level < 32 ? uint8_t(113 - 2 * level) : 255; }

float BitErrorRateFromCode(uint8_t code) {
  static constexpr float kRates[] = {0.14f, 0.28f, 0.57f, 1.13f, 2.26f, 4.53f, 9.05f, 18.1f};
  return code < std::size(kRates) ? kRates[code] : 255.0f;
}

const char* ReceiverName(unsigned code, uint8_t devType) {
  static const char* const kNames[] = {
      W1251<"не определен">(),           "GPS (uBlox)",
      W1251<"GPS+ГЛОНАСС (CH4706) ">(),  "GPS (Quectel L10)    ",
      W1251<"GPS+ГЛОНАСС (ГЕОС 1М)">(),  W1251<"GPS+ГЛОНАСС (S3335G2F)">(),
      W1251<"GPS+ГЛОНАСС (MGGS2217)">(), W1251<"GPS+ГЛОНАСС (MGGS2217)">(),
  };
  // Names that differ by device type are tested before the common table, because codes 3 and 7
  // have entries there too. Codes 8 and 9 are known for types 5 and 6; elsewhere they fall back to
  // the undefined name.
  const bool later = devType == 5 || devType == 6 || devType == 7;
  if (later && code == 7) return W1251<"GPS+ГЛОНАСС (ML8088S)">();
  if (devType == 5 && code == 3) return "GPS (QTL_L10)    ";
  if (devType == 5 || devType == 6) {
    if (code == 8) return W1251<"GPS+ГЛОНАСС (QTL_L86)">();
    if (code == 9) return W1251<"GPS+ГЛОНАСС (NEO G7A)">();
  }
  return code < std::size(kNames) ? kNames[code] : kNames[0];
}

const char* CameraStateName(uint8_t code) {
  switch (code & 0x7F) {
    case 0: return W1251<"Ожидание">();
    case 1:
    case 2:
    case 3: return W1251<"Поиск на 57600">();
    case 4:
    case 5: return W1251<"Поиск на 38400">();
    case 6:
    case 7:
    case 8: return W1251<"Установка 57600">();
    case 9: return W1251<"Инициализация">();
    case 10: return W1251<"Снимок">();
    case 11: return W1251<"Пауза">();
    case 12: return W1251<"Ожидание снимка">();
    case 13: return W1251<"Чтение снимка">();
    case 14: return W1251<"Запись снимка">();
    default: return "???";
  }
}

void UnpackGsmInfoWord(uint16_t w, QVDRV_HwInfo_t& hw) {
  hw.GsmBits1 = uint8_t((hw.GsmBits1 & 0x01) | ((w & 0x7F) << 1));
  // Bits 10 and 11 of the word change places. A word of 0x0481 gives 0x02 in GsmBits1 and 0x11 in
  // the low five bits of GsmBits2; the top three bits stay for the hardware flags.
  hw.GsmBits2 = uint8_t((hw.GsmBits2 & 0xE0) | ((w >> 7) & 0x07) | (((w >> 11) & 1) << 3) | (((w >> 10) & 1) << 4));
}

void UnpackGsmInfoWord2(uint16_t w, QVDRV_HwInfo_t& hw) {
  hw.GsmBits1 = uint8_t(((w & 0x7F) << 1) | ((w >> 8) & 1));
  hw.GsmBits2 = uint8_t((hw.GsmBits2 & 0xE0) | ((w >> 7) & 1) | 0x18);
}

bool GsmModuleText(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType) {
  if (devType == 0) {
    const uint8_t* p = cur.Take(27);
    if (!p) return false;
    hw.Signal = SignalFromLevel(p[0]);
    hw.BitErrorRate = BitErrorRateFromCode(p[1]);
    SetText(hw.ModuleNumber, "");
    SetText(hw.ModuleNumber2, "");
    SetText(hw.ModuleName, "");
    const uint8_t m = p[2];
    // Bit 2 of m says that the module data are known; without it the three texts show a question
    // mark. Bits 6, 3 and 7 then say which of number, second number and model are there.
    if (m & 0x04) {
      if (m & 0x40) LongNumberText(hw.ModuleNumber, sizeof hw.ModuleNumber, p + 6, 27 - 6, 3);
      if (m & 0x08) LongNumberText(hw.ModuleNumber2, sizeof hw.ModuleNumber2, p + 14, 27 - 14, 2);
      if (m & 0x80) {
        const char* model = (m & 0x10)      ? "Q2686 v"
                            : (p[3] & 0x20) ? "Q2686G v"
                            : (m & 0x20)    ? "Q2406 v"
                            : (p[3] & 0x10) ? "Q2687 v"
                                            : nullptr;
        if (model) {
          char version[8];
          // The word starts at the flag bytes, but the conversion keeps its low 20 bits, which
          // excludes p[2] and the upper half of p[3] with the model flags.
          FixedPointText(version, sizeof version, GetBe32(p + 2));
          SetText(hw.ModuleName, model);
          AppendText(hw.ModuleName, version);
        } else {
          SetText(hw.ModuleName, "Unsupported!");
        }
      }
    } else {
      SetText(hw.ModuleNumber, "?");
      SetText(hw.ModuleNumber2, "?");
      SetText(hw.ModuleName, "?");
    }
    UnpackGsmInfoWord(GetBe16(p + 25), hw);
    return true;
  }

  const bool extra = devType == 5 && hw.FwVersion >= 211;
  const size_t size = extra ? 20 : 13;
  const uint8_t* p = cur.Take(size);
  if (!p) return false;
  hw.Signal = SignalFromLevel(p[0]);
  hw.BitErrorRate = BitErrorRateFromCode(p[1]);
  SetText(hw.ModuleName, GsmFirmwareName(p[2]));
  hw.ModuleNumber2[0] = 0;
  SetText(hw.ModuleNumber, "");
  // A 15-digit number with its count byte fills p[3] to p[10], just up to the info word at 11.
  if (p[3]) LongNumberText(hw.ModuleNumber, sizeof hw.ModuleNumber, p + 3, size - 3, 3);
  UnpackGsmInfoWord2(GetBe16(p + 11), hw);
  if (extra) {
    hw.GsmValue1 = GetBe16(p + 13);
    hw.GsmValue2 = p[15];
    hw.GsmValue3 = GetBe16(p + 16);
    hw.GsmValue4 = GetBe16(p + 18);
  }
  return true;
}

bool WifiModuleText(ByteCursor& cur, QVDRV_HwInfo_t& hw) {
  constexpr size_t kNetworks = 8;
  constexpr size_t kRecord = 40;
  // 334 bytes: eight of head, eight records of 40 and six of link state. The records are present
  // whatever the count says, so the loop copies all eight.
  const uint8_t* p = cur.Take(8 + kNetworks * kRecord + 6);
  if (!p) return false;
  SetText(hw.ModuleName, WifiFirmwareName(p[0]));
  if (hw.FwVersion >= 108) AppendText(hw.ModuleName, hw.WifiSuffix ? "_1" : "_0");
  std::memcpy(hw.WifiMac, p + 1, 6);
  std::memset(hw.WifiSsids, 0, sizeof hw.WifiSsids);
  hw.WifiCount = std::min<uint8_t>(p[7], kNetworks);
  for (size_t i = 0; i < kNetworks; ++i) {
    const uint8_t* r = p + 8 + i * kRecord;
    // The name field is 32 bytes and need not end in a zero, so 31 are copied and the terminator
    // is set by hand.
    std::memcpy(hw.WifiSsids[i], r, 31);
    hw.WifiSsids[i][31] = 0;
    std::memcpy(hw.WifiBssids[i], r + 32, 6);
    hw.WifiLevels[i] = r[38];
    hw.WifiChannels[i] = r[39];
  }
  const uint8_t* q = p + 8 + kNetworks * kRecord + 1;  // behind one ignored byte
  const uint8_t s = q[0];
  const uint8_t net = q[1];
  uint8_t level = q[2];
  uint16_t t = GetBe16(q + 3);
  if (t > 1000) t = 0;

  // Bit 0 of s means connected. Values 242 and 243 have texts of their own; otherwise the low
  // three bits number a network from 1, so 10 gives N3.
  if (s & 0x01) {
    if (net == 242)
      SetText(hw.WifiLinkText, W1251<"Да. Сеть: ТД 1">());
    else if (net == 243)
      SetText(hw.WifiLinkText, W1251<"Да. Сеть: ТД 2">());
    else
      FormatText(hw.WifiLinkText, W1251<"Да. Сеть: N%d">(), (net & 7) + 1);
  } else {
    if (net == 240)
      SetText(hw.WifiLinkText, W1251<"Не осуществляется">());
    else if (net == 241)
      SetText(hw.WifiLinkText, W1251<"Поиск сетей">());
    else if (net == 242)
      SetText(hw.WifiLinkText, W1251<"Соединение с ТД 1">());
    else if (net == 243)
      SetText(hw.WifiLinkText, W1251<"Соединение с ТД 2">());
    else
      FormatText(hw.WifiLinkText, W1251<"Соединение с сетью N%d">(), (net & 7) + 1);
    // Without a connection the level means nothing; zero makes the signal text show dashes.
    level = 0;
  }

  if (level <= 1)
    SetText(hw.WifiSignalText, " - - -");
  else if (level <= 40)
    FormatText(hw.WifiSignalText, W1251<" -%d dBm (отличный)">(), level);
  else if (level <= 60)
    FormatText(hw.WifiSignalText, W1251<" -%d dBm (хороший)">(), level);
  else if (level <= 70)
    FormatText(hw.WifiSignalText, W1251<" -%d dBm (нормальный)">(), level);
  else if (level <= 80)
    FormatText(hw.WifiSignalText, W1251<" -%d dBm (слабый)">(), level);
  else
    FormatText(hw.WifiSignalText, W1251<" -%d dBm (очень слабый)">(), level);

  // The error bit is tested first, so it outranks the established and connecting bits. A t of 125
  // is shown as 2:05.
  if (s & 0x04)
    FormatText(hw.WifiConnText, W1251<"Ошибка соединения (%d:%02d)">(), t / 60, t % 60);
  else if (s & 0x10)
    SetText(hw.WifiConnText, W1251<"Установлено                 ">());
  else if (s & 0x08)
    FormatText(hw.WifiConnText, W1251<"Соединение...(%d:%02d)">(), t / 60, t % 60);
  else
    SetText(hw.WifiConnText, W1251<"Не установлено">());
  return true;
}

bool UnpackHwFlags(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType) {
  const uint8_t* p = cur.Take(2);
  if (!p) return false;
  const uint8_t h = p[0];
  hw.GsmBits2 = uint8_t((hw.GsmBits2 & 0x1F) | ((h & 0x03) << 5));
  hw.HwFlagBit = (h >> 2) & 1;
  hw.ModelLimit = devType == 3 ? ((h & 0x08) ? 200 : 300) : devType == 4 ? 288 : 0;
  return true;
}

bool RfidStateText(ByteCursor& cur, QVDRV_HwInfo_t& hw) { return RfidCardForm(cur, hw, false); }

bool RfidStateTextB(ByteCursor& cur, QVDRV_HwInfo_t& hw) { return RfidCardForm(cur, hw, true); }

bool RfidStateTextC(ByteCursor& cur, QVDRV_HwInfo_t& hw) {
  const uint8_t* p = cur.Take(5);
  if (!p) return false;
  SetText(hw.RfidText, "");
  hw.RfidState = p[0];
  std::memset(hw.RfidCard, 0, sizeof hw.RfidCard);
  std::memcpy(hw.RfidCard, p + 1, 4);
  const uint32_t card = GetBe32(p + 1);
  hw.RfidCardLen = 0;
  switch (hw.RfidState) {
    case 0:
    case 1: SetText(hw.RfidText, ReaderStateText(hw.RfidState, false)); break;
    case 2:
      // With state 2, a number other than zero is that of a card taken away, so it is still shown
      // and counts as four card bytes.
      if (card == 0) {
        SetText(hw.RfidText, W1251<"Карта не обнаружена">());
      } else {
        FormatText(hw.RfidText, W1251<"Карта: %08X (убрана)">(), card);
        hw.RfidCardLen = 4;
      }
      break;
    case 3:
      FormatText(hw.RfidText, W1251<"Карта: %08X">(), card);
      hw.RfidCardLen = 4;
      break;
    default: SetText(hw.RfidText, W1251<"неизвестное состояние">()); break;
  }
  return true;
}

bool CameraSdText(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType) {
  ClearSdFields(hw);
  if (devType <= 4) {
    SetText(hw.SdResultText, W1251<"Аппаратно не поддерживается">());
    // Success without taking a byte: these types send no SD block, and the cursor must stay in
    // place for what follows.
    return true;
  }
  if (!CameraSupported(hw, devType)) {
    SetText(hw.SdResultText, W1251<"Программно не поддерживается">());
    return true;
  }
  const uint8_t* p = cur.Take(71);
  if (!p) return false;
  hw.SdResult = p[0];
  hw.SdByte = p[1];
  // The value sits in the upper 22 of 24 bits, so two bits are shifted out: 0x000190 gives 100.
  hw.SdValue0 = uint16_t(GetBe24(p + 2) >> 2);
  hw.SdValues[0] = uint16_t(GetBe24(p + 6) >> 2);
  for (int i = 1; i <= 8; ++i) hw.SdValues[i] = GetBe16(p + 10 + 2 * (i - 1));
  for (int i = 0; i < 4; ++i) hw.SdSizes[i] = (GetBe24(p + 26 + 4 * i) >> 2) & 0x3FFFFF;

  const uint8_t x = p[42];
  const uint32_t photoTime = GetBe32(p + 43);
  const uint32_t done = GetBe32(p + 47);
  const uint32_t total = GetBe32(p + 51);
  // The low half of x is the transfer state, the high half the folder: 0x21 is a running transfer
  // from ReqPic1.
  if ((x & 0x0F) == 1) {
    QVDRV_DateTime_t d;
    SecsToDate(photoTime, d);
    // The product needs 64 bits: 50,000,000 times 100 is beyond 32. A total of zero gives 0
    // percent instead of a division by zero.
    const int percent = total ? int(uint64_t(done) * 100 / total) : 0;
    FormatText(hw.PhotoTransferText,
               W1251<"\"...\\%s\\%02d%02d%02d\\%02d%02d%02d.jpg\" передано %d из %d байт (%d%%)">(),
               PictureFolder(x >> 4), d.Day, d.Month, d.Year - 2000, d.Hour, d.Minute, d.Second, int(done), int(total),
               percent);
  } else if ((x & 0x0F) == 2 || (x & 0x0F) == 3) {
    SetText(hw.PhotoTransferText, W1251<"ошибка">());
  } else {
    SetText(hw.PhotoTransferText, "---");
  }
  for (int i = 0; i < 4; ++i) {
    const uint32_t t = GetBe32(p + 55 + 4 * i);
    if (t == 0) {
      SetText(hw.PhotoQueue[i], "---");
      continue;
    }
    QVDRV_DateTime_t d;
    SecsToDate(t, d);
    FormatText(hw.PhotoQueue[i], W1251<"%02d%02d%02d\\%02d%02d%02d.jpg ожидает передачи...">(), d.Day, d.Month,
               d.Year - 2000, d.Hour, d.Minute, d.Second);
  }

  if (hw.SdResult == 0) {
    SetText(hw.SdResultText, "OK");
    hw.SdState = 1;
  } else {
    hw.SdState = 0;
    if (const char* name = SdResultName(hw.SdResult))
      SetText(hw.SdResultText, name);
    else
      FormatText(hw.SdResultText, W1251<"ОШИБКА %d">(), int(hw.SdResult));
  }
  return true;
}

bool CameraStatusText(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType) {
  // The defaults go in first, so a device without camera support, or one whose block is short,
  // still has readable texts.
  std::memset(hw.CameraCounters, 0, sizeof hw.CameraCounters);
  for (auto& text : hw.PhotoTexts) SetText(text, W1251<"Не известно">());
  SetText(hw.Camera1Text, W1251<"Не поддерживается">());
  SetText(hw.Camera2Text, W1251<"Не поддерживается">());
  if (!CameraSupported(hw, devType)) return true;
  const uint8_t* p = cur.Take(43);
  if (!p) return false;
  for (int i = 0; i < 8; ++i) hw.CameraCounters[i] = GetBe16(p + 2 * i);
  for (int i = 0; i < 4; ++i) PhotoText(hw.PhotoTexts[i], GetBe32(p + 24 + 4 * i), GetBe16(p + 16 + 2 * i));
  const uint8_t seen1 = p[40];
  const uint8_t seen2 = p[41];
  const uint8_t s = p[42];
  const char* name = CameraStateName(s);
  const bool second = (s & 0x80) != 0;  // the state belongs to camera 2
  CameraText(hw.Camera1Text, seen1, !second, name);
  CameraText(hw.Camera2Text, seen2, second, name);
  return true;
}

}  // namespace qv
