// The command set: codes, mask bits and the order in which pending bits are sent.
#pragma once
#include <cstdint>

namespace qv {

enum CmdCode : uint8_t {
  SetProfil1 = 0,
  SetProfil2 = 1,
  GetProfil1 = 2,
  GetProfil2 = 3,
  GetHwInfo = 4,
  SetTlmetry = 5,
  SetVcCall = 6,
  AnsSmsRpt = 7,
  GetPoints = 8,
  SetUpdBlk = 9,
  GetUpdCtx = 10,
  SetKey = 11,
  SetHwId = 12,
  AckPoints = 13,
  BatteryOn = 14,
  BatteryOff = 15,
  GetTechPrm = 16,
  PlayTstMly = 17,
  GetStat = 18,
  ClrStat = 19,
  GetHdlcLog = 20,
  GetGsmLog = 21,
  GprsClose = 22,
  GetCallHst = 23,
  SmsTxtRpt = 24,
  GprsFreeze = 25,
  SetIp = 26,
  GetIp = 27,
  Qry = 28,
  Null = 29,
  GetPts_1_7 = 30,
};

inline constexpr int kCommandCount = 31;
inline constexpr uint8_t kNoCommand = 255;

// Code of the pending command that comes first in priority order, or 255.
uint8_t NextCmdCode(uint32_t mask);
// CmdMask bit of a code; 0 for codes above 30.
uint32_t CmdBit(uint8_t code);
// The name padded to 10 characters, "???" above 30.
const char* CommandName(uint8_t code);

}  // namespace qv
