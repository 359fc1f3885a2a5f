// What the emulated controller is and how it misbehaves.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "emulator/controller_state.h"
#include "engine/profile.h"

namespace qv::emu {

enum class Variant : uint8_t { Plain, Lite, V51, Variant9, Variant10, Variant10F3 };
enum class RequestKind : uint8_t { Auto, Id16, Id32 };  // '?' or '#'; Auto: '#' above 0xFFFF
enum class AnswerFrame : uint8_t { Auto, Hex, Base64, Base128 };
enum class PointCoding : uint8_t { Raw, Compressed };  // columns of the GetPoints pages

struct Faults {
  bool silence = false;    // reads everything, writes nothing
  bool badCrc = false;     // every frame it writes carries a wrong CRC-16
  int splitWrites = 1;     // each write goes out in this many chunks
  bool garbage = false;    // noise in front of every frame
  bool twoFrames = false;  // an answer goes out as two frames in one write, cut between items
  // Every answer goes out as one frame per item, each frame in several
  // writes with gaps between them (also set by kSplitAnswersEnv).
  bool splitAnswers = false;
  bool wrongKey = false;       // the challenge is encrypted under a key other than its own
  bool firstPartOnly = false;  // a profile write: SetProfil1 is kept and confirmed, SetProfil2 neither
  bool babble = false;         // noise on the line without a pause, and no answers
  bool emptyPages = false;     // GetPoints pages carry no points
  int silentAfterPages = -1;   // after this many GetPoints requests it answers nothing (-1: never)
  int emptyAfterPages = -1;    // pages after this many GetPoints requests carry no points (-1: never)
};

// An environment variable that, set to anything but "" or "0", splits the
// answers of every emulator of the process as Faults::splitAnswers does.
inline constexpr const char kSplitAnswersEnv[] = "QV_EMULATOR_SPLIT_ANSWERS";
// The pause between two writes of a split answer.
inline constexpr int kSplitGapMs = 4;

struct EmulatorConfig {
  uint8_t devType = 5;
  uint32_t fw = 104;
  uint32_t id = 1234;
  std::string key;  // 16 characters
  Variant variant = Variant::Plain;
  uint8_t part3 = 0;  // version parts 3 and 4 (flash geometry, hardware code)
  uint8_t part4 = 0;
  std::optional<uint32_t> versionWord;  // sent as it is instead of the one built from the fields above
  RequestKind request = RequestKind::Auto;
  AnswerFrame answerFrame = AnswerFrame::Auto;
  uint32_t seed = 1;  // challenges and fill
  Faults faults;
  HwState hw;      // what GetHwInfo reports
  StatState stat;  // what GetStat reports
  PointCoding pointCoding = PointCoding::Compressed;
  uint32_t ringCapacity = 0;               // report slots; 0: the model's own ring
  uint32_t generatedPoints = 0;            // the ring starts with this many generated points (point_generator.h)
  std::optional<QVDRV_Profile_t> profile;  // the profile it starts with; the defaults without
};

// The version word of the authorisation request.
uint32_t BuildVersionWord(const EmulatorConfig& config);

}  // namespace qv::emu
