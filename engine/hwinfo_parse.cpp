/*
 * Routes a hardware-information answer to the decoder of its device type and decodes types 0 to 4
 * here. One cursor walks through the data, and the firmware version read near the start decides
 * which optional blocks follow and how long they are. Fields go straight into device.HwInfo, whose
 * temperatures and counter modes are reset before the routing.
 */
#include "engine/hwinfo_parse.h"

#include <cstring>

#include "engine/hwinfo_blocks.h"
#include "engine/hwinfo_texts.h"

namespace qv {
namespace {

constexpr uint32_t kHwInfoRefused = 0x80;  // GetHwInfo bit of RefusedMask

bool UnpackRfid(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType) {
  const uint32_t fw = hw.FwVersion;
  // The forms differ in size as well as in text, 16 bytes against 5 for form C, so a wrong version
  // limit would shift the receiver block behind them.
  if (devType == 3) return fw < 114 ? RfidStateText(cur, hw) : RfidStateTextB(cur, hw);
  if (devType == 4) {
    if (fw < 206) return RfidStateText(cur, hw);
    return fw == 206 ? RfidStateTextB(cur, hw) : RfidStateTextC(cur, hw);
  }
  return true;  // types 0..2 have no reader
}

}  // namespace

const uint8_t* ParseHwInfo(size_t length, const uint8_t* data, QVDRV_Device_t& device, uint8_t devType) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  // Not every layout has a temperature or counter block; without the reset, values of an earlier
  // answer would pass for current ones.
  for (float& t : hw.Temperatures) t = -100.0f;
  std::memset(hw.CounterModes, 0, sizeof hw.CounterModes);
  switch (devType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: return ParseHwInfoCommon(data, length, device, devType);
    case 5:
      // With both flags set, the layout of code 9 is used.
      if (hw.Variant9) return ParseHwInfo_T9(length, data, device);
      if (hw.Variant10) return ParseHwInfo_T10(device, length, data);
      return ParseHwInfo_T5(length, device, data);
    case 6: return ParseHwInfo_T6(length, device, data);
    case 7: return ParseHwInfo_T7(data, length, device);
    case 8: return ParseHwInfo_T8(data, length, device);
    default: return nullptr;  // no layout for the type
  }
}

const uint8_t* ParseHwInfoCommon(const uint8_t* data, size_t length, QVDRV_Device_t& device, uint8_t devType) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  ByteCursor cur(data, length);
  const uint8_t* head = cur.Peek(2);
  if (!head || !cur.Has(2 + size_t(head[1]))) return nullptr;
  if (head[0] > 2) {
    device.RefusedMask |= kHwInfoRefused;
    // The item is passed over whole and a position is still returned, so a refusal, unlike a short
    // answer, does not look like an error to the caller.
    cur.Skip(2 + size_t(head[1]));
    return cur.Result();
  }
  cur.Skip(2);
  // Types 0 to 2 have no reader block to fill the text, so it is emptied here.
  hw.RfidText[0] = 0;

  if (devType != 0 && !cur.Skip(2)) return nullptr;
  if (!UnpackVersion(cur, hw, devType) || !UnpackBuildDate(cur, hw)) return nullptr;
  const uint8_t* p = cur.Take(5 + 3 + 3);
  if (!p) return nullptr;
  std::memcpy(hw.StateBytes, p, 5);
  UnpackStateWord(GetBe24(p + 5), hw, devType);
  hw.Values24[0] = GetBe24(p + 8);

  const uint32_t fw = hw.FwVersion;
  if ((devType == 3 || devType == 4) && fw >= 103) {
    p = cur.Take(12);
    if (!p) return nullptr;
    hw.Values24[1] = GetBe24(p);
    hw.Values24[2] = GetBe24(p + 3);
    for (int i = 0; i < 3; ++i) StoreValue15(GetBe16(p + 6 + 2 * i), hw, i);
  } else {
    hw.Values15Top &= uint8_t(~0x07);  // the SD card and camera texts below clear their fields
  }

  p = cur.Take(6);
  if (!p) return nullptr;
  hw.Word1 = GetBe16(p);
  hw.Word2 = GetBe16(p + 2);
  hw.Word3 = GetBe16(p + 4);

  if (devType == 4 && fw >= 113) {
    if (!UnpackExtBlock(cur, hw, fw >= 115 ? 5 : 4)) return nullptr;
    if (fw >= 202 && (!UnpackTemperatures(cur, hw, TempForm::RawBytes) || !UnpackCounters(cur, hw))) return nullptr;
  }

  const bool satellites = (devType == 3 && fw >= 110) || devType == 4;
  if (!UnpackNavFix(cur, hw, NavForm{17, satellites, false})) return nullptr;

  p = cur.Take(4);
  if (!p) return nullptr;
  hw.RingRead = GetBe16(p);
  hw.RingWrite = GetBe16(p + 2);
  hw.RingRead2 = hw.RingWrite;
  UpdateUnreadCounts(device, devType);
  // The data has one read pointer, so the second count is fixed at zero after the update has
  // computed it.
  hw.UnreadCount2 = 0;

  if (!UnpackRfid(cur, hw, devType) || !UnpackReceiver(cur, hw, devType, 1) || !GsmModuleText(cur, hw, devType) ||
      !UnpackHwFlags(cur, hw, devType) || !CameraSdText(cur, hw, devType) || !CameraStatusText(cur, hw, devType))
    return nullptr;
  return cur.Result();
}

}  // namespace qv
