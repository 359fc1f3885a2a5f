// How the diagnostics dialogs show an input's reading: the text of an analog
// input and the icon of a discrete input's lamp.
#pragma once
#include <cstdint>
#include <string>

namespace qv {

// Read as a voltage ("%i (%0.2f В)"), or as a fuel sensor that answers or not.
std::string AnalogText(uint8_t raw, bool fuelSensor, bool sensorAnswers);
// The lamp of an input in pulse or discrete mode, on or off.
int InputLampIcon(bool pulse, bool on);

}  // namespace qv
