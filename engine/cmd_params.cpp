/*
 * Converts the command arguments to and from a fixed 72-byte little-endian form. Both directions
 * use explicit offsets, so struct padding and host byte order play no part, and a change to one
 * must be mirrored in the other. CallNumber, ProfilePtr, TlmB and TechPrmTime2 are not carried.
 */
#include "engine/cmd_params.h"

#include <cstring>

#include "engine/byte_order.h"

namespace qv {
namespace {

// Takes seven bytes; Spare is not stored.
void PutDateTime7(uint8_t* p, const QVDRV_DateTime_t& t) {
  PutLe16(p, t.Year);
  p[2] = t.Month;
  p[3] = t.Day;
  p[4] = t.Hour;
  p[5] = t.Minute;
  p[6] = t.Second;
}

void GetDateTime7(const uint8_t* p, QVDRV_DateTime_t& t) {
  t.Year = GetLe16(p);
  t.Month = p[2];
  t.Day = p[3];
  t.Hour = p[4];
  t.Minute = p[5];
  t.Second = p[6];
  t.Spare = 0;
}

}  // namespace

void PackCmdParams(const QVDRV_CmdParams_t& params, uint8_t out[kPackedCmdParamsSize]) {
  // Keeps the gaps at bytes 31, 38-39, 45-47, 55 and 63 at zero.
  std::memset(out, 0, kPackedCmdParamsSize);
  PutLe32(out + 0, params.PointSet);
  PutLe32(out + 4, params.PointFrom);
  PutLe16(out + 8, params.AckCount);
  PutLe16(out + 10, params.PointCount);
  out[12] = params.AckTail;
  // TlmC is split over two bytes. TlmFlags 0x05, TlmC 0xA3 and TlmD 2 give 0x35 and 0x2A; the
  // upper bits of TlmFlags and TlmD are lost.
  out[13] = uint8_t((params.TlmFlags & 0x0F) | ((params.TlmC & 0x0F) << 4));
  out[14] = uint8_t(((params.TlmC >> 4) & 0x0F) | ((params.TlmD & 0x03) << 4));
  std::memcpy(out + 15, params.NewKey, 16);
  PutLe32(out + 32, params.NewId);
  out[36] = params.Melody;
  out[37] = params.Volume;
  PutLe32(out + 40, params.ClrStatMask);
  out[44] = params.TechPrmReq;
  PutLe32(out + 48, params.TechPrmArg);
  out[52] = params.TechPrmBytes[0];
  out[53] = params.TechPrmBytes[1];
  out[54] = params.TechPrmBytes[2];
  PutDateTime7(out + 56, params.TechPrmTime);
  PutLe32(out + 64, params.TechPrmOffset);
  PutLe32(out + 68, params.TechPrmWord);
}

void UnpackCmdParams(const uint8_t in[kPackedCmdParamsSize], QVDRV_CmdParams_t& params) {
  params = QVDRV_CmdParams_t{};
  params.PointSet = GetLe32(in + 0);
  params.PointFrom = GetLe32(in + 4);
  params.AckCount = GetLe16(in + 8);
  params.PointCount = GetLe16(in + 10);
  params.AckTail = in[12];
  params.TlmFlags = in[13] & 0x0F;
  // Rejoins the halves: 0x35 and 0x2A give 0xA3 again.
  params.TlmC = uint8_t((in[13] >> 4) | ((in[14] & 0x0F) << 4));
  params.TlmD = (in[14] >> 4) & 0x03;
  std::memcpy(params.NewKey, in + 15, 16);
  params.NewId = GetLe32(in + 32);
  params.Melody = in[36];
  params.Volume = in[37];
  params.ClrStatMask = GetLe32(in + 40);
  params.TechPrmReq = in[44];
  params.TechPrmArg = GetLe32(in + 48);
  params.TechPrmBytes[0] = in[52];
  params.TechPrmBytes[1] = in[53];
  params.TechPrmBytes[2] = in[54];
  GetDateTime7(in + 56, params.TechPrmTime);
  params.TechPrmOffset = GetLe32(in + 64);
  params.TechPrmWord = GetLe32(in + 68);
}

}  // namespace qv
