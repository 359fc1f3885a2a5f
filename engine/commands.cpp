/*
 * Maps command codes to mask bits and names, and picks the next command to send. NextCmdCode walks
 * a priority table rather than the bits in numeric order; CmdBit gives the bit to clear once that
 * command is placed. The two bit tables must agree, or a caller looping over both would never
 * clear the bit it was handed.
 */
#include "engine/commands.h"

namespace qv {
namespace {

constexpr const char* kNames[kCommandCount] = {
    "SetProfil1", "SetProfil2", "GetProfil1", "GetProfil2", "GetHwInfo ", "SetTlmetry", "SetVcCall ", "AnsSmsRpt ",
    "GetPoints ", "SetUpdBlk ", "GetUpdCtx ", "SetKey    ", "SetHwId   ", "AckPoints ", "BatteryOn ", "BatteryOff",
    "GetTechPrm", "PlayTstMly", "GetStat   ", "ClrStat   ", "GetHdlcLog", "GetGsmLog ", "GprsClose ", "GetCallHst",
    "SmsTxtRpt ", "GprsFreeze", "SetIp     ", "GetIp     ", "Qry       ", "Null      ", "GetPts_1_7",
};

// Mask bit number of each code.
constexpr uint8_t kBitOfCode[kCommandCount] = {
    2, 3, 4, 5, 7, 8, 6, 20, 9, 18, 10, 11, 12, 1, 13, 14, 27, 19, 15, 16, 28, 29, 0, 17, 21, 22, 23, 24, 25, 26, 9,
};

struct Rank {
  uint8_t bit;
  uint8_t code;
};

// Tested bits in priority order.
constexpr Rank kPriority[] = {
    {0, GprsClose},   {1, AckPoints},  {2, SetProfil1},  {3, SetProfil2}, {4, GetProfil1},  {5, GetProfil2},
    {6, SetVcCall},   {7, GetHwInfo},  {8, SetTlmetry},  {9, GetPoints},  {10, GetUpdCtx},  {11, SetKey},
    {12, SetHwId},    {13, BatteryOn}, {14, BatteryOff}, {15, GetStat},   {16, ClrStat},    {17, GetCallHst},
    {23, SetIp},      {24, GetIp},     {25, Qry},        {26, Null},      {18, SetUpdBlk},  {27, GetTechPrm},
    {28, GetHdlcLog}, {29, GetGsmLog}, {19, PlayTstMly}, {21, SmsTxtRpt}, {22, GprsFreeze},
};

}  // namespace

// Bit 23 (SetIp) is tested before bit 18 (SetUpdBlk), so mask 0x840000 yields SetIp. A bit without
// an entry yields kNoCommand.
uint8_t NextCmdCode(uint32_t mask) {
  for (const Rank& r : kPriority)
    if (mask & (1u << r.bit)) return r.code;
  return kNoCommand;
}

uint32_t CmdBit(uint8_t code) { return code < kCommandCount ? 1u << kBitOfCode[code] : 0; }

const char* CommandName(uint8_t code) { return code < kCommandCount ? kNames[code] : "???"; }

}  // namespace qv
