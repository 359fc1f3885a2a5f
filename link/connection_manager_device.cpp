// The accessors of the current controller and its display texts.
#include <cstdio>
#include <cstring>
#include <memory>

#include "link/connection_manager.h"
#include "link/link_trace.h"

namespace qv {

// The caller gets a shared hold on the device, so it can go on using it after a status merge has
// dropped it from the list. Null stands for the COM controller, and also for a device that left
// between the two lookups.
ServerDevicePtr QVDRVManager::CurrentServerDevice() {
  const int index = GetCurrentDeviceIndex();
  if (index == kComDeviceIndex) return nullptr;
  return ServerDeviceAt(deviceList, index).device;
}

// More than a getter: it looks the selected id up each time, because a merge can move a device
// within the list. A device that moved from index 3 to 1 stays current and gives 1; one that is
// gone makes the COM controller current, which changes the selection for all callers.
int QVDRVManager::GetCurrentDeviceIndex() {
  if (!serverDeviceSelected) return kComDeviceIndex;
  const ServerDeviceRef ref = FindServerDevice(deviceList, currentDeviceId.load());
  if (ref) return ref.index;
  serverDeviceSelected = false;  // the selected device has left the list
  currentDeviceId = int64_t(context->DeviceId);
  return kComDeviceIndex;
}

// If the server device leaves the list between the two lookups, the buffer stays as the caller
// passed it, so a caller that needs defined contents fills it beforehand.
QVDRV_Device_t* QVDRVManager::GetDeviceState(QVDRV_Device_t* buffer) {
  const int index = GetCurrentDeviceIndex();
  if (index == kComDeviceIndex) {
    std::memcpy(buffer, &context->Device, sizeof *buffer);
  } else if (const ServerDeviceRef ref = ServerDeviceAt(deviceList, index)) {
    ref.device->CopyRecord(*buffer);
  }
  return buffer;
}

QVDRV_HwInfo_t QVDRVManager::GetHwInfo() {
  if (GetCurrentDeviceIndex() == kComDeviceIndex) return context->Device.HwInfo;
  // make_unique zeroes the record, so a device that vanishes meanwhile yields zero hardware
  // information and not stray memory.
  auto device = std::make_unique<QVDRV_Device_t>();
  GetDeviceState(device.get());
  return device->HwInfo;
}

QVDRV_CmdParams_t* QVDRVManager::GetCommandParams(QVDRV_CmdParams_t* buffer) {
  const int index = GetCurrentDeviceIndex();
  if (index == kComDeviceIndex) {
    *buffer = context->Params;
  } else if (const ServerDeviceRef ref = ServerDeviceAt(deviceList, index)) {
    QVDRV_CmdPointers_t pointers{};
    // The device hands out words and pointers together; the pointers are dropped here and have
    // their own getter.
    ref.device->GetCommandParams(*buffer, pointers);
  }
  return buffer;
}

QVDRV_CmdPointers_t QVDRVManager::GetCommandPointers() {
  QVDRV_CmdPointers_t pointers{};
  if (const ServerDevicePtr device = CurrentServerDevice()) {
    QVDRV_CmdParams_t params{};
    device->GetCommandParams(params, pointers);
  } else {
    pointers = context->ParamPointers;
  }
  return pointers;
}

// Reads the current pointers and writes them back with the new words, since the other overload
// replaces both.
void QVDRVManager::SetCommandParams(const QVDRV_CmdParams_t& params) { SetCommandParams(params, GetCommandPointers()); }

void QVDRVManager::SetCommandParams(const QVDRV_CmdParams_t& params, const QVDRV_CmdPointers_t& pointers) {
  QVDRV_CmdParams_t words = params;
  // The 1 is a mark for "given", not an address; a word the caller already set to non-zero is
  // kept.
  if (pointers.Profile && words.ProfilePtr == 0) words.ProfilePtr = 1;
  if (pointers.CallNumber && words.CallNumber == 0) words.CallNumber = 1;
  if (const ServerDevicePtr device = CurrentServerDevice()) {
    device->SetCommandParams(words, pointers);
  } else {
    context->Params = words;
    context->ParamPointers = pointers;
  }
}

uint8_t QVDRVManager::GetDeviceModel() {
  const int index = GetCurrentDeviceIndex();
  if (index == kComDeviceIndex) return context->DevType;
  const ServerDeviceRef ref = ServerDeviceAt(deviceList, index);
  const uint8_t model = ref ? ref.device->GetModel() : kDevTypeUnknown;
  LinkTrace("%i %i", index, model);
  return model;
}

uint8_t QVDRVManager::GetUpdateProgress() {
  const int index = GetCurrentDeviceIndex();
  if (index == kComDeviceIndex) return context->Update.Percent;
  const ServerDeviceRef ref = ServerDeviceAt(deviceList, index);
  // A device no longer listed reports 0 percent.
  return ref ? ref.device->GetProgress() : 0;
}

namespace {

// Formats with fewer than three %s ignore the surplus arguments. Text beyond 255 bytes would be
// cut, not written past the buffer.
std::string Format(const char* format, const char* a, const char* b = "", const char* c = "") {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

const char* ReceiverText(uint8_t rcvClass) {
  switch (rcvClass) {
    case 1: return "исполнение \"GPS\"";
    case 2: return "исполнение \"GPS+ГЛОНАСС\"";
    default: return "";
  }
}

const char* OldestSuffix(uint8_t fwMajor) {
  // The tens of the major version choose the text: 14 / 10 = 1 and 23 / 10 = 2, while 30 and above
  // get none.
  switch (fwMajor / 10) {
    case 0: return " (GPS)";
    case 1: return " (ГЛОНАСС+GPS Navior24)";
    case 2: return " (ГЛОНАСС+GPS CH4706)";
    default: return "";
  }
}

std::string DeviceModelName(uint8_t devType, const QVDRV_HwInfo_t& hw) {
  switch (devType) {
    case 0: return Format("%s %s", "Quorvel GSM 2", OldestSuffix(hw.FwMajor));
    case 3: return Format("%s %s", "Quorvel GSM 3", ReceiverText(hw.RcvClass));
    case 4: return Format("%s%s %s", "Quorvel GSM 4", hw.Lite ? " (Lite)" : "", ReceiverText(hw.RcvClass));
    // The condition groups as (Lite or V51), so a 5.1 carries the Lite suffix even with its Lite
    // flag clear.
    case 5: return Format("%s%s", hw.V51 ? "Quorvel GSM 5.1" : "Quorvel GSM 5", hw.Lite || hw.V51 ? " (Lite)" : "");
    case 6: return "Quorvel WiFi 5";
    case 7: return "Quorvel ST";
    default: return {};
  }
}

std::string FirmwareVersionText(const QVDRV_HwInfo_t& hw) {
  char text[16];
  // The minor number is padded to two digits: major 2, minor 5 reads "2.05", distinct from "2.50".
  std::snprintf(text, sizeof text, "%d.%02d", unsigned(hw.FwMajor), unsigned(hw.FwMinor));
  return text;
}

}  // namespace

std::string QVDRVManager::GetDeviceModelName() {
  const uint8_t model = GetDeviceModel();
  return DeviceModelName(model, GetHwInfo());
}

std::string QVDRVManager::GetFirmwareVersionText() { return FirmwareVersionText(GetHwInfo()); }

}  // namespace qv
