/*
 * Copies the engine's records field by field into the views that the dialogs read, one ViewOf
 * overload per record type. Numbers pass through unscaled, while fixed-size texts become UTF-8
 * strings that belong to the view, so those texts stay usable after the record is gone. The
 * mapping rests on array offsets, since several record arrays hold values of different meaning
 * side by side.
 */
#include "diagnostics/hw_view.h"

namespace qv {

HwView ViewOf(const QVDRV_HwInfo_t& hw) {
  // The empty braces zero the numbers, so a field added to HwView but not yet copied here reads as
  // 0 and not as garbage.
  HwView v{};
  v.fwMajor = hw.FwMajor;
  v.bootVersion = hw.VerPart3;
  v.FwVersion = hw.FwVersion;
  v.variantFlagA = hw.Lite;
  v.variantFlagB = hw.V51;
  // StateBytes is one run of six: 0 to 2 are the analog inputs taken here, 3 to 5 the supply,
  // battery and ignition readings taken after the loop.
  for (int i = 0; i < 3; ++i) {
    v.anRaw[i] = hw.StateBytes[i];
    v.inCounter[i] = hw.Values24[i];
    v.inFrequency[i] = hw.Values15[i];
  }
  v.extSupplyRaw = hw.StateBytes[3];
  v.batteryRaw = hw.StateBytes[4];
  v.ignRaw = hw.StateBytes[5];
  v.inputBits = hw.StateBitsA;
  v.outputBits = hw.StateBitsB;
  v.motionBits = hw.StateBitsC;
  v.llsOk = hw.StateBitsD;
  v.llsRaw[0] = hw.Word1;
  v.llsRaw[1] = hw.Word2;
  v.llsRaw[2] = hw.Word3;
  v.navTime = hw.NavTime;
  v.navFlags = hw.NavFlags;
  v.latitude = hw.Latitude;
  v.longitude = hw.Longitude;
  v.course = hw.NavCourse;
  v.speedKnots = hw.NavSpeed;
  v.speedTenths = hw.NavFlagsHigh;
  v.altitude = hw.NavAltitude;
  v.satsGps = hw.NavSatsA;
  v.satsGlonass = hw.NavSatsB;
  v.receiverFlags = hw.RcvBits;
  v.receiverConfig = hw.RcvBitsInv;
  v.receiverCounters[0] = hw.RcvByte;
  v.receiverCounters[1] = hw.RcvByte2;
  v.receiverCounters[2] = hw.RcvLevel;
  v.receiverVariant = hw.RcvClass;
  v.receiverType = RecordText(hw.RcvName);
  v.ringWritePos = hw.RingWrite;
  v.mainReadPos = hw.RingRead;
  v.auxReadPos = hw.RingRead2;
  v.mainUnread = uint32_t(hw.UnreadCount);
  v.auxUnread = uint32_t(hw.UnreadCount2);
  v.imeiText = RecordText(hw.ModuleNumber);
  v.simText = RecordText(hw.ModuleNumber2);
  v.gsmModelText = RecordText(hw.ModuleName);
  v.gsmLevel = hw.Signal;
  v.gsmBer = hw.BitErrorRate;
  v.gsmFlags = hw.GsmBits1;
  v.memFlags = hw.GsmBits2;
  v.framOk = hw.HwFlagBit;
  v.clockTenths = hw.ModelLimit;
  v.odometerM = hw.ExtValue9;
  v.sdState = hw.SdState;

  // A MAC address may contain zero bytes, so it is copied by size; RecordText would stop at the
  // first of them.
  std::memcpy(v.wifiMac, hw.WifiMac, sizeof v.wifiMac);
  v.wifiRegText = RecordText(hw.WifiLinkText);
  v.wifiSignalText = RecordText(hw.WifiSignalText);
  v.wifiTcpText = RecordText(hw.WifiConnText);
  v.apCount = hw.WifiCount;
  for (int i = 0; i < 8; ++i) {
    // The last byte of a name field is no part of the name.
    v.apNames[i] = platform::Cp1251ToUtf8(std::string_view(hw.WifiSsids[i], strnlen(hw.WifiSsids[i], 31)));
    v.apLevels[i] = hw.WifiLevels[i];
    std::memcpy(v.apMacs[i], hw.WifiBssids[i], 6);
    v.apSecured[i] = hw.WifiChannels[i];
  }

  v.lbsMcc = hw.GsmValue1;
  v.lbsMnc = hw.GsmValue2;
  v.lbsLac = hw.GsmValue3;
  v.lbsCid = hw.GsmValue4;
  v.rfidText = RecordText(hw.RfidText);
  v.canFlags = hw.ExtPresent;
  v.canEngineTime = hw.ExtValues[0];
  v.canMileage = hw.ExtValues[1];
  v.canFuelUsed = hw.ExtValues[2];
  // The three axle loads follow the three totals in the same array, so i = 2 reads ExtValues[5].
  for (int i = 0; i < 3; ++i) v.canAxleLoad[i] = hw.ExtValues[3 + i];
  v.canFuelLevel = hw.ExtWord;
  // The cast brings back the sign: a byte of 0xF6 becomes -10, not 246.
  v.canTemperature = int8_t(hw.ExtByte);
  for (int i = 0; i < 8; ++i) v.tempSensors[i] = hw.Temperatures[i];
  for (int i = 0; i < 4; ++i) {
    v.iButtonKeys[i] = hw.Counters[i];
    v.iButtonStates[i] = hw.CounterModes[i];
    v.camPhotos[i] = hw.CameraCounters[i];
    // The second half of CameraCounters holds the failures: camera 0 has its photos in element 0
    // and its failures in element 4.
    v.camPhotosFailed[i] = hw.CameraCounters[4 + i];
    v.camLastPhotoText[i] = RecordText(hw.PhotoTexts[i]);
    // SdValues packs three things: element 0 is the free space read further down, 1 to 4 are the
    // days and 5 to 8 the counts. For i = 3 these two lines read elements 4 and 8.
    v.sdDirDays[i] = hw.SdValues[1 + i];
    v.sdDirCount[i] = hw.SdValues[5 + i];
    v.sdDirSizeKb[i] = hw.SdSizes[i];
    v.sdDirTransferText[i] = RecordText(hw.PhotoQueue[i]);
  }
  v.camStateText[0] = RecordText(hw.Camera1Text);
  v.camStateText[1] = RecordText(hw.Camera2Text);
  v.rs485Meter = hw.ExtStateBits[0];
  v.rs485DeepSea[0] = hw.ExtStateBits[1];
  v.rs485DeepSea[1] = hw.ExtStateBits[2];
  v.sdTotalMb = hw.SdValue0;
  v.sdFreeMb = hw.SdValues[0];
  v.sdFatType = uint8_t(hw.SdByte);
  v.sdStatusText = RecordText(hw.SdResultText);
  v.sdTransferText = RecordText(hw.PhotoTransferText);
  return v;
}

// The counters keep the record's units; runTime in particular is not converted, so whoever shows
// it must know the model's unit.
StatView ViewOf(const QVDRV_Stat_t& stat) {
  StatView v{};
  v.smsIn = stat.SmsIn;
  v.smsOut = stat.SmsOut;
  v.smsDecoded = stat.SmsDecoded;
  v.powerOns = stat.PowerOns;
  v.resetCount = stat.Resets;
  v.runTime = stat.RunTime;
  v.gprsIn = stat.GprsIn;
  v.gprsOut = stat.GprsOut;
  v.simChanges = stat.SimChanges;
  v.authErrors = stat.AuthErrors;
  v.balanceText = RecordText(stat.ValueText);
  return v;
}

}  // namespace qv
