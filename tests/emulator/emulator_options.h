// The command line of qv-emulator.
#pragma once
#include <string>

#include "emulator/emulator_config.h"

namespace qv::emu {

// main prints this to stderr behind the error message and exits with status 2. It has to be kept
// in step by hand with the names that ParseOptions knows. --throttle is not among those: main
// handles it through TakeThrottleOption before parsing, and ParseOptions would call it unknown.
// Numeric values may also be written in hexadecimal after 0x. Without --type, --fw or --id the
// values already in EmulatorConfig stay, which are 5, 104 and 1234 by default. The parser does not
// check that a variant suits the type.
inline constexpr const char kUsage[] =
    "usage: qv-emulator --type N --fw N --id N --key KEY16 [options]\n"
    "  --variant plain|lite|5.1|9|10|f3   model variant (type 5; lite also type 4)\n"
    "  --part3 N --part4 N                 low version parts (flash geometry, hardware code)\n"
    "  --version 0xWORD                    send this version word as it is\n"
    "  --request 16|32                     '?' or '#' request (default: by the id)\n"
    "  --frame hex|base64|base128          answer frames (default: by type and firmware)\n"
    "  --seed N                            challenges and fill\n"
    "  --points N                          a ring of N generated report points\n"
    "  --ring N                            report slots of the ring\n"
    "  --throttle BAUD                     pace the answers to the wire time of BAUD\n"
    "  --silence --bad-crc --split N --garbage --two-frames --wrong-key --babble   faults\n"
    "  --split-answers                     fault: one frame per answer item, each in pieces with gaps\n"
    "  --first-part-only                   fault: of a profile write only part 1 is kept and confirmed\n"
    "  --profile FILE.qvp                  the profile it starts with\n"
    "  --voice-tests                       the GSM state reports the voice tests (bit 10)\n"
    "  --mac HEX12                         the WiFi module's MAC address (type 6)\n"
    "  --receiver N                        the navigation receiver's code 0..15 (4..9: GPS and GLONASS)\n";

// Fills config from the arguments; false with a message on a bad or missing one.
bool ParseOptions(int argc, const char* const* argv, EmulatorConfig& config, std::string& error);

}  // namespace qv::emu
