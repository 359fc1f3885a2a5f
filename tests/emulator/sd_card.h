// The emulated controller's SD card: pictures per folder and date-time, and
// the GetTechPrm answers of the photo browser: the day maps of a year (kind
// 0x30), the slot map of one day (0x40) and one chunk of a picture (0x70).
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include "emulator/controller_frames.h"
#include "engine/device_time.h"

namespace qv::emu {

struct SdCard {
  // Pictures by folder 0..3 and date-time (year, month, day, hour, minute, second).
  using When = std::tuple<int, int, int, int, int, int>;
  std::map<std::pair<int, When>, Bytes> pictures;
  size_t chunkSize = 2500;   // bytes of picture per chunk answer
  int busyAnswers = 0;       // the next chunk requests answered busy (state 4)
  bool chunkError = false;   // chunk requests answered with state 6
  bool unreadable = false;   // map requests answered with state 6
  int zeroLengthChunks = 0;  // the next chunks answered with state 3 and no bytes
  int chunkRequests = 0;     // kind 0x70 requests seen

  void Add(int folder, const QVDRV_DateTime_t& when, Bytes bytes);
  // The request's size after the code byte (kind byte included), or 0 when
  // it is incomplete.
  static size_t RequestSize(const uint8_t* args, size_t n);
  // Appends the answer item for the request (kind byte first); false for
  // kinds the card does not serve.
  bool Answer(const uint8_t* args, Bytes& answer);
};

}  // namespace qv::emu
