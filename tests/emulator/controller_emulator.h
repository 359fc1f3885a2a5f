// One emulated controller: authorisation, session key, command frames in,
// answer frames out. Bytes in, writes out; no I/O of its own.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "emulator/command_log.h"
#include "emulator/controller_answers.h"
#include "emulator/controller_frames.h"
#include "emulator/emulator_config.h"
#include "emulator/point_ring.h"
#include "emulator/sd_card.h"
#include "engine/profile.h"

namespace qv::emu {

using Writes = std::vector<Bytes>;

struct EmulatorStats {
  int authRequests = 0;       // requests written
  int authAccepted = 0;       // answers whose ring and MixBytes checked
  int authRefused = 0;        // answers that did not
  int commandFrames = 0;      // command frames decrypted in session
  int undecryptable = 0;      // command frames that did not decrypt
  int badFrames = 0;          // host frames with a bad CRC or form
  uint32_t commandsSeen = 0;  // CmdMask bits of the items read
  int gprsFreezes = 0;        // GprsFreeze items taken
  int batteryOffs = 0;        // BatteryOff items taken
  int pointRequests = 0;      // GetPoints items taken
};

// One GetTechPrm item read: its kind byte and the bytes after it.
struct TechRequest {
  uint8_t kind = 0;
  Bytes args;
};

// One AckPoints item read: the pointer and the server byte (-1 in the form without one).
struct AckRecord {
  uint32_t pointer = 0;
  int server = -1;
};

class ControllerEmulator {
 public:
  explicit ControllerEmulator(EmulatorConfig config);

  // Bytes written by the host; returns what the controller writes back, one
  // entry per write.
  Writes Receive(const uint8_t* data, size_t n);
  Writes Receive(const Bytes& data) { return Receive(data.data(), data.size()); }

  // A fresh request with a new challenge, as a controller opening the link sends it.
  Writes RequestAuthorisation();

  // Switches the faults from now on.
  void SetFaults(const Faults& faults) { config_.faults = faults; }
  // Whether answers are split (Faults::splitAnswers or kSplitAnswersEnv), and
  // the pause its servers keep between two writes of one answer then.
  bool SplitsAnswers() const { return config_.faults.splitAnswers || splitByEnv_; }
  int GapBetweenWritesMs() const { return SplitsAnswers() ? kSplitGapMs : 0; }

  bool InSession() const { return inSession_; }
  const std::array<uint8_t, 16>& SessionKey() const { return sessionKey_; }
  const std::array<uint8_t, 16>& Challenge() const { return challenge_; }
  const std::array<char, 16>& Key() const { return key_; }
  uint32_t Id() const { return id_; }
  uint32_t VersionWord() const { return BuildVersionWord(config_); }
  const EmulatorStats& Stats() const { return stats_; }
  const EmulatorConfig& Config() const { return config_; }
  // What a babbling line sends between answers that never come.
  static Bytes Noise();

  // The controller keeps its profile as the two wire parts of its layout:
  // GetProfil sends them as they are and SetProfil replaces them with the
  // bytes it took, so what it gives back is byte for byte what it was given.
  // An empty part is not answered.
  void HoldParts(const Bytes& part1, const Bytes& part2);
  const Bytes& HeldPart(int part) const { return heldParts_[part == 1 ? 0 : 1]; }
  // Set-up from a record: holds the parts the engine's codec packs of it (the
  // one place where a profile goes through the codec on its way in; the
  // defaults and EmulatorConfig::profile come in this way too).
  void LoadProfile(const QVDRV_Profile_t& profile);
  // Set-up: changes the record the parts stand for, then loads it.
  void ChangeProfile(const std::function<void(QVDRV_Profile_t&)>& change);
  // The held parts as the engine's codec reads them (over the defaults): the
  // fields the other answers use, and what a test checks a field by.
  QVDRV_Profile_t DecodedProfile() const;
  // What GetHwInfo and GetStat report from now on.
  HwState& Hw() { return config_.hw; }
  StatState& Stat() { return config_.stat; }
  // The ring of report points that GetPoints pages and AckPoints moves on.
  PointRing& Ring() { return *ring_; }
  void RecordPoint(const EmuPoint& point) { ring_->Record(point); }
  // Records these points right after the k-th GetPoints answer (k from 1),
  // as a controller that goes on recording during a reading.
  void RecordAfterPage(int k, std::vector<EmuPoint> points) {
    recordAfterPage_ = k;
    pointsAfterPage_ = std::move(points);
  }
  // The next GetPoints answer carries this packet of the outside protocol
  // instead of points (on the models whose pages may carry one).
  void SendRawPacket(const Bytes& packet) { rawPacket_ = packet; }
  const UpdateStore& Update() const { return update_; }
  // The SD card the photo browser reads (GetTechPrm kinds 0x30, 0x40, 0x70).
  SdCard& Sd() { return sd_; }
  // After taking the last block of an update the controller restarts: it
  // answers nothing for silenceMs, then asks for a new authorisation at the
  // host's next frame. Negative: no restart (the default).
  void SetRestartAfterUpdate(int silenceMs) { restartSilenceMs_ = silenceMs; }
  bool Restarting() const;
  // The arguments of the last PlayTstMly (melody, volume) and SetVcCall
  // (international flag byte and eight BCD bytes) taken; empty before.
  const Bytes& LastMelodyArgs() const { return lastMelody_; }
  const Bytes& LastCallArgs() const { return lastCall_; }
  // Commands of these CmdMask bits are read but neither acted on nor answered.
  void Mute(uint32_t cmdMask) { muted_ = cmdMask; }
  // Every SetTlmetry word read, in order, muted ones included.
  const std::vector<uint32_t>& TlmetryWords() const { return tlmetryWords_; }
  // Every GetTechPrm, ClrStat word and AckPoints read, in order, muted ones included.
  const std::vector<TechRequest>& TechRequests() const { return techRequests_; }
  const std::vector<uint32_t>& ClrStatWords() const { return clrStatWords_; }
  const std::vector<AckRecord>& Acks() const { return acks_; }
  // The payload of part 1 or 2 last sent for a GetProfil, and last taken by
  // a SetProfil; empty before.
  const Bytes& LastProfilSent(int part) const { return profilSent_[part == 1 ? 0 : 1]; }
  const Bytes& LastProfilTaken(int part) const { return profilTaken_[part == 1 ? 0 : 1]; }
  // The device type that selects the profile layouts (9 and 10 for the type 5 variants).
  uint8_t ProfileType() const;
  // Every command frame taken in session, muted items included.
  const CommandLog& Commands() const { return commandLog_; }

 private:
  void OnCommand(const HostFrame& frame, Writes& writes);
  void OnAuthAnswer(const HostFrame& frame);
  // Walks the decrypted items; returns the answer items of the ones served
  // and, in itemEnds, where each answer item ends.
  Bytes Serve(const uint8_t* items, size_t n, std::vector<size_t>& itemEnds);
  // Item size after the code byte, or -1 when the emulator cannot walk it.
  int ArgumentSize(uint8_t code) const;
  // Acts on one command item and appends its answer item, if it has one.
  void Answer(uint8_t code, const uint8_t* args, size_t size, Bytes& answer);
  void AnswerPoints(const uint8_t* args, size_t size, Bytes& answer);
  void AcknowledgePoints(const uint8_t* args, size_t size);
  void AnswerTechPrm(const uint8_t* args, Bytes& answer);
  // Clears what the bits of a ClrStat word name.
  void ClearStatistics(uint32_t bits);
  // Room for the items of one answer frame.
  size_t AnswerBudget() const;
  Bytes BuildAnswerFrame(const Bytes& items);
  void Emit(Writes& writes, const std::vector<Bytes>& frames);
  Bytes Fill();

  EmulatorConfig config_;
  bool splitByEnv_ = false;
  std::array<char, 16> key_{};           // the key in force
  std::array<char, 16> challengeKey_{};  // the key of the request last sent
  uint32_t id_;
  std::array<uint8_t, 16> challenge_{};
  std::array<uint8_t, 16> sessionKey_{};
  bool awaitingAnswer_ = false;
  bool inSession_ = false;
  Bytes pending_;
  std::mt19937 random_;
  EmulatorStats stats_;
  std::unique_ptr<PointRing> ring_;
  UpdateStore update_;
  SdCard sd_;
  Bytes rawPacket_;
  Bytes lastMelody_;
  Bytes lastCall_;
  uint32_t muted_ = 0;
  int restartSilenceMs_ = -1;
  bool restarting_ = false;
  std::chrono::steady_clock::time_point restartEnd_{};
  std::vector<uint32_t> tlmetryWords_;
  std::vector<TechRequest> techRequests_;
  std::vector<uint32_t> clrStatWords_;
  std::vector<AckRecord> acks_;
  int recordAfterPage_ = -1;
  std::vector<EmuPoint> pointsAfterPage_;
  Bytes profilSent_[2];
  Bytes profilTaken_[2];
  Bytes heldParts_[2];
  // What SetIp took, kept beside the profile's parts; GetIp gives it back.
  struct IpSettings {
    uint8_t protocol = 0;
    char server[20] = {};
    uint16_t port = 0;
  };
  std::optional<IpSettings> ip_;
  CommandLog commandLog_;
};

}  // namespace qv::emu
