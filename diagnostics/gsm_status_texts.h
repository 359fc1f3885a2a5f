// Texts of the GSM module's state shared by the diagnostics dialogs.
#pragma once
#include <cstdint>
#include <string>

#include "diagnostics/hw_view.h"

namespace qv {

class DisplayBatch;

// The GPS antenna: 0 ok, 1 starting, 2 short circuit, else absent.
const char* AntennaText(uint8_t state);
// The SIM card by the module's flags, else the controller's own text.
std::string SimText(const HwView& v);
// The GPRS and TCP connection by the module's flags.
const char* TcpText(const HwView& v);
// The module, IMEI, signal, BER, registration, SIM and TCP cells, which
// every GSM diagnostics dialog has under the same ids.
void ShowGsmModuleTexts(DisplayBatch& batch, const HwView& v);

}  // namespace qv
