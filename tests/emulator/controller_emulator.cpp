/*
 * Plays the controller's side of the link in memory: the host's bytes go into Receive, and the
 * writes it returns are what the controller would send. RequestAuthorisation issues a challenge,
 * and a correct answer to it yields the session key. Command frames are then opened with that key,
 * Serve walks their items, Answer applies each one and appends its reply, and the result is
 * sealed, framed and passed through Emit, where configured faults drop, dirty or cut it. A command
 * outside a session or under another key brings a new challenge instead of an answer.
 */
#include "emulator/controller_emulator.h"
#include "emulator/point_generator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "emulator/hwinfo_encoder.h"
#include "emulator/tlmetry_word.h"
#include "engine/aes128.h"
#include "engine/auth.h"
#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/crc.h"
#include "engine/create_cmd.h"
#include "engine/device.h"
#include "engine/frames.h"
#include "engine/identify.h"
#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "engine/report_ring.h"

namespace qv::emu {
namespace {

// An answer item starts with the command's code and this bit. Serve also uses it to stop at an
// item that is itself an answer.
constexpr uint8_t kAnswerBit = 0x80;
constexpr int kSplitPieces = 3;  // writes per frame of a split answer

// Noise with fake frame starts that never complete a frame.
const Bytes kGarbage = {'\r', '\n', '~', 'n', 'o', 'i', 's', 'e', ' ', '#', '1', 'G', ' ', '!', '7', 0x00, '\r', '\n'};

// Commands answered by their code byte alone.
bool ConfirmedByCode(uint8_t code) {
  // These commands take effect in the first switch of Answer and are then confirmed here.
  // SetUpdBlk is also answered by its bare code, but within its own case, since it may start a
  // restart.
  switch (code) {
    case SetProfil1:
    case SetProfil2:
    case SetTlmetry:
    case SetKey:
    case SetHwId:
    case BatteryOn:
    case BatteryOff:
    case PlayTstMly:
    case ClrStat:
    case GprsClose:
    case GprsFreeze:
    case SetIp:
    case Qry: return true;
    default: return false;
  }
}

// The last chunk takes the remainder: 10 bytes in 3 chunks become 3, 3 and 4. The number of chunks
// is limited to the number of bytes, so none is empty.
std::vector<Bytes> SplitInto(const Bytes& data, int chunks) {
  std::vector<Bytes> out;
  if (chunks <= 1 || data.size() < 2) return {data};
  const size_t n = std::min(data.size(), size_t(chunks));
  const size_t step = data.size() / n;
  for (size_t i = 0, at = 0; i < n; ++i) {
    const size_t end = i + 1 == n ? data.size() : at + step;
    out.emplace_back(data.begin() + long(at), data.begin() + long(end));
    at = end;
  }
  return out;
}

}  // namespace

// The ring the engine reckons with for this controller, unless the configuration sets one.
static uint32_t ModelRingCapacity(const EmulatorConfig& config) {
  if (config.ringCapacity) return config.ringCapacity;
  auto device = std::make_unique<QVDRV_Device_t>();
  // Identification has to come first, because it fills the HwInfo from which RingCapacity works
  // out the size.
  const uint8_t type = IdentifyController(BuildVersionWord(config), device->HwInfo);
  const uint32_t capacity = RingCapacity(type, *device);
  return capacity ? capacity : 65536;  // an unknown flash geometry gives no ring: keep one of 16-bit positions
}

static bool SplitAnswersByEnvironment() {
  const char* value = std::getenv(kSplitAnswersEnv);
  // Unset, empty and exactly "0" mean off; any other text switches the splitting on.
  return value && *value && std::strcmp(value, "0") != 0;
}

// The initialisers read config_ and not the parameter, which has been moved from by then. The ring
// must exist before the generated points are recorded at the end.
ControllerEmulator::ControllerEmulator(EmulatorConfig config)
    : config_(std::move(config)),
      splitByEnv_(SplitAnswersByEnvironment()),
      id_(config_.id),
      random_(config_.seed),
      ring_(std::make_unique<PointRing>(ModelRingCapacity(config_))) {
  std::memcpy(key_.data(), config_.key.data(), std::min(config_.key.size(), key_.size()));
  if (config_.profile) {
    LoadProfile(*config_.profile);
  } else {
    QVDRV_Profile_t defaults{};
    SetDefaultProfile(defaults);
    LoadProfile(defaults);
  }
  for (uint32_t i = 0; i < config_.generatedPoints; ++i) ring_->Record(GeneratedPoint(i, config_.seed));
}

// Stores the bytes as given, with no packing and no size check, so the host can be served parts
// that LoadProfile would not produce.
void ControllerEmulator::HoldParts(const Bytes& part1, const Bytes& part2) {
  heldParts_[0] = part1;
  heldParts_[1] = part2;
}

// Packs the profile into the two parts that GetProfil1 and GetProfil2 return. A part that the
// model lacks, or that fails to pack, is left empty, and Answer then sends nothing for it.
void ControllerEmulator::LoadProfile(const QVDRV_Profile_t& profile) {
  const uint8_t type = ProfileType();
  for (int part = 1; part <= 2; ++part) {
    QVDRV_Profile_t copy = profile;  // packing normalises the flag words of its record
    Bytes bytes(part == 1 ? ProfilPart1Size(type, config_.fw) : ProfilPart2Size(type, config_.fw));
    if (bytes.empty() || PackProfil(bytes.data(), bytes.size(), copy, part, type, config_.fw) == 0) bytes.clear();
    heldParts_[part - 1] = std::move(bytes);
  }
}

// Goes through the packed form both ways, so a change survives only in fields that the parts of
// this model carry; others come back as defaults at the next decoding.
void ControllerEmulator::ChangeProfile(const std::function<void(QVDRV_Profile_t&)>& change) {
  QVDRV_Profile_t profile = DecodedProfile();
  change(profile);
  LoadProfile(profile);
}

QVDRV_Profile_t ControllerEmulator::DecodedProfile() const {
  QVDRV_Profile_t profile{};
  // The defaults go in first and the held parts over them, so fields that no part carries still
  // have a defined value.
  SetDefaultProfile(profile);
  for (int part = 1; part <= 2; ++part) {
    const Bytes& bytes = heldParts_[part - 1];
    if (!bytes.empty()) UnpackProfil(profile, part, ProfileType(), config_.fw, bytes.data(), bytes.size());
  }
  return profile;
}

// The layout number for profiles. Variants split type 5 into 9 and 10 here, while devType itself
// stays 5 for the choice of points, statistics and frame forms.
uint8_t ControllerEmulator::ProfileType() const {
  if (config_.devType != 5) return config_.devType;
  if (config_.variant == Variant::Variant9) return 9;
  if (config_.variant == Variant::Variant10 || config_.variant == Variant::Variant10F3) return 10;
  return 5;
}

// Filler for sealing a payload, drawn from the same seeded generator as the challenge; an extra
// call therefore shifts all the random bytes that follow.
Bytes ControllerEmulator::Fill() {
  Bytes fill(16);
  for (uint8_t& b : fill) b = uint8_t(random_());
  return fill;
}

Writes ControllerEmulator::RequestAuthorisation() {
  for (uint8_t& b : challenge_) b = uint8_t(random_());
  // The key is kept with the challenge, because SetKey may replace key_ before the answer comes
  // and the answer is made with the key in force now.
  challengeKey_ = key_;
  uint8_t key[16];
  std::memcpy(key, key_.data(), 16);
  // The fault changes one bit in the local copy only. The checksum below still covers the true
  // challenge, so the host's decryption does not match it.
  if (config_.faults.wrongKey) key[0] ^= 0x01;

  uint8_t body[24];
  // The body is 16 bytes of encrypted challenge, 4 of checksum over the plain challenge and 4 of
  // version word.
  Aes128EncryptEcb(key, challenge_.data(), body, 16);
  PutBe32(body + 16, Crc32Mpeg2(challenge_.data(), 16));
  PutBe32(body + 20, VersionWord());
  // In Auto the id decides the width: 65535 still fits the short request, 65536 needs the wide
  // one.
  const bool wide = config_.request == RequestKind::Id32 || (config_.request == RequestKind::Auto && id_ > 0xFFFF);
  awaitingAnswer_ = true;
  // A new request ends the running session at once; commands that arrive before the host's answer
  // bring yet another request.
  inSession_ = false;
  ++stats_.authRequests;

  Writes writes;
  Emit(writes, {AuthRequestFrame(wide, id_, body, config_.faults.badCrc)});
  return writes;
}

// Tests the time only and changes nothing; the flag itself is cleared by the next Receive after
// the end.
bool ControllerEmulator::Restarting() const { return restarting_ && std::chrono::steady_clock::now() < restartEnd_; }

Writes ControllerEmulator::Receive(const uint8_t* data, size_t n) {
  if (restarting_) {
    if (Restarting()) return {};  // what arrives while it restarts is lost
    // The first call after the restart forgets the session and any half frame, so the next command
    // is met with a new authorisation request.
    restarting_ = false;
    inSession_ = false;
    pending_.clear();
  }
  // Null data adds nothing, but frames already waiting are still served.
  if (data) pending_.insert(pending_.end(), data, data + n);
  Writes writes;
  // One call may bring several frames or part of one: the loop takes frames until none is complete
  // and leaves the rest in pending_. A restart started inside this loop takes hold at the next
  // call, so frames already received are still served.
  for (;;) {
    const HostFrame frame = TakeHostFrame(pending_);
    if (frame.kind == HostFrame::None) break;
    if (frame.kind == HostFrame::Bad) ++stats_.badFrames;
    if (frame.kind == HostFrame::Command) OnCommand(frame, writes);
    if (frame.kind == HostFrame::AuthAnswer) OnAuthAnswer(frame);
  }
  return writes;
}

// Checks the host's reply, laid out as 2 bytes of id, 16 encrypted bytes, 4 of checksum and 4
// mixed from the challenge. Wide ids are compared by their low 16 bits.
void ControllerEmulator::OnAuthAnswer(const HostFrame& frame) {
  const uint8_t* block = frame.bytes.data();
  uint8_t ring[20];
  uint8_t key[16];
  std::memcpy(key, challengeKey_.data(), 16);
  bool ok = awaitingAnswer_ && GetBe16(block) == uint16_t(id_) && Aes128DecryptEcb(key, block + 2, ring, 16);
  // The checksum is placed behind the decrypted bytes, because CRC-32/MPEG-2 over data followed by
  // its own big-endian checksum comes to 0.
  std::memcpy(ring + 16, block + 18, 4);
  ok = ok && Crc32Mpeg2(ring, 20) == 0;
  // Each of the last four bytes is the XOR of two challenge bytes, which ties the reply to this
  // challenge and not an earlier one.
  for (int i = 0; i < 4 && ok; ++i) ok = block[22 + i] == (challenge_[kMixPairs[i][0]] ^ challenge_[kMixPairs[i][1]]);
  if (!ok) {
    ++stats_.authRefused;
    // A refusal leaves the challenge standing, so a correct answer to it is still accepted later.
    return;
  }
  // Half of the key material comes from each side: the first 8 bytes of the challenge and the
  // first 8 of the host's. The controller's key, encrypted under that material, becomes the
  // session key.
  uint8_t material[16];
  std::memcpy(material, challenge_.data(), 8);
  std::memcpy(material + 8, ring, 8);
  Aes128EncryptEcb(material, key, sessionKey_.data(), 16);
  // The challenge is used up, so the same reply sent again is refused.
  awaitingAnswer_ = false;
  inSession_ = true;
  ++stats_.authAccepted;
}

void ControllerEmulator::OnCommand(const HostFrame& frame, Writes& writes) {
  Bytes payload = frame.bytes;
  if (!inSession_ || !OpenPayload(sessionKey_.data(), payload)) {
    // Not in session or not under our session key: open the link again.
    if (inSession_) ++stats_.undecryptable;
    const Writes request = RequestAuthorisation();
    writes.insert(writes.end(), request.begin(), request.end());
    return;
  }
  ++stats_.commandFrames;
  commandLog_.BeginFrame();
  std::vector<size_t> itemEnds;
  // The last four bytes of the opened payload are not items. itemEnds receives the offset where
  // each item's answer ends, which the two ways of splitting below need in order not to cut an
  // item.
  const Bytes items = Serve(payload.data(), payload.size() - 4, itemEnds);
  // Items without an answer, such as a lone AckPoints, have done their work by now, and no empty
  // frame is sent for them.
  if (items.empty()) return;
  if (SplitsAnswers()) {
    std::vector<Bytes> frames;
    size_t at = 0;
    // One frame for each answered item: ends at 3 and 40 give the ranges 0 to 3 and 3 to 40.
    for (const size_t end : itemEnds) {
      frames.push_back(BuildAnswerFrame(Bytes(items.begin() + long(at), items.begin() + long(end))));
      at = end;
    }
    Emit(writes, frames);
    return;
  }
  if (!config_.faults.twoFrames) {
    Emit(writes, {BuildAnswerFrame(items)});
    return;
  }
  // Cut between items, at the last item end up to the middle.
  size_t half = 0;
  // With ends at 10, 40 and 100 the middle is 50 and the cut falls at 40. If no item ends in the
  // first half, the cut stays at 0 and the first frame carries no items.
  for (const size_t end : itemEnds) {
    if (end <= items.size() / 2) half = end;
  }
  Emit(writes, {BuildAnswerFrame(Bytes(items.begin(), items.begin() + long(half))),
                BuildAnswerFrame(Bytes(items.begin() + long(half), items.end()))});
}

// The number of bytes behind a command's code for this model, or -1 when Serve has to stop there.
// Items carry no length of their own, so a wrong size here makes Serve read the following item
// from the wrong place.
int ControllerEmulator::ArgumentSize(uint8_t code) const {
  const uint8_t type = config_.devType;
  const uint32_t fw = config_.fw;
  const bool variant10 = config_.variant == Variant::Variant10 || config_.variant == Variant::Variant10F3;
  const uint8_t effective = ProfileType();
  switch (code) {
    case GetProfil1:
    case GetProfil2:
    case GetHwInfo:
    case GetUpdCtx:
    case BatteryOn:
    case BatteryOff:
    case GetStat:
    case GprsClose:
    case GprsFreeze:
    case GetIp:
    case Qry:
    case Null: return 0;
    case SetProfil1:
    case SetProfil2: {
      const int size = code == SetProfil1 ? ProfilPart1Size(effective, fw) : ProfilPart2Size(effective, fw);
      // A size of 0 means that the model has no such part, which is treated as an unknown command
      // and not as an item without arguments.
      return size ? size : -1;
    }
    case SetTlmetry: return type == 7 ? 4 : 2;
    case SetVcCall:
    case SmsTxtRpt: return 9;
    case GetPoints:
      // Ten bytes carry a 32-bit position and a 16-bit count; the short forms carry a 16-bit
      // position with a count of one byte (5) or two (6). AnswerPoints tells them apart by this
      // size alone.
      if ((type == 5 && (fw >= 104 || variant10)) || type == 6 || type == 7) return 10;
      return type == 0 ? 5 : 6;
    case SetKey: return 16;
    case SetHwId: return type == 5 || type == 6 ? 4 : 2;
    case AckPoints:
      // Five bytes are a 32-bit pointer and the ring byte, three a 16-bit pointer and the ring
      // byte, two the pointer alone.
      if ((type == 5 && fw >= 104) || type == 6 || type == 7) return 5;
      return type == 5 && fw == 103 ? 3 : 2;
    case PlayTstMly: return 2;
    case ClrStat:
    case GetHdlcLog:
    case GetGsmLog: return 4;
    case GetCallHst: return 1;
    case SetIp: return 23;
    default: return -1;  // SetUpdBlk, GetTechPrm and unknown codes
  }
}

// Walks the items of one frame, notes each in the logs and gathers the answers. It stops at the
// first item that is unknown or cut short, since the start of the next cannot be found; answers
// gathered before that are still returned.
Bytes ControllerEmulator::Serve(const uint8_t* items, size_t n, std::vector<size_t>& itemEnds) {
  Bytes answer;
  size_t at = 0;
  while (at < n) {
    const uint8_t code = items[at];
    const uint8_t* args = items + at + 1;
    const size_t left = n - at - 1;
    int size = code & kAnswerBit ? -1 : ArgumentSize(code);
    if (code == SetUpdBlk) size = UpdateStore::ItemSize(args, left) ? int(UpdateStore::ItemSize(args, left)) : -1;
    // The size depends on the first argument byte, so an item without that byte cannot be measured
    // and ends the walk.
    if (code == GetTechPrm) size = left == 0 ? -1 : (args[0] & 0xF0) == 0x70 ? 9 : 6;  // kind and its bytes
    if (size < 0 || size_t(size) > left) break;
    stats_.commandsSeen |= CmdBit(code);
    commandLog_.Item(CmdBit(code), code, args, size_t(size));
    // Must come before Answer, which applies the last word of this list.
    if (code == SetTlmetry) tlmetryWords_.push_back(size == 4 ? GetBe32(args) : GetBe16(args));
    if (code == GetTechPrm) techRequests_.push_back({args[0], Bytes(args + 1, args + size)});
    if (code == ClrStat) clrStatWords_.push_back(GetBe32(args));
    if (code == AckPoints)
      acks_.push_back({size >= 4 ? GetBe32(args) : GetBe16(args), size == 5 ? args[4] : size == 3 ? args[2] : -1});
    // A muted command is logged but neither applied nor answered.
    if (!(CmdBit(code) & muted_)) Answer(code, args, size_t(size), answer);
    // An end is noted only when the answer has grown, so the ends rise strictly and the last one
    // is the full length.
    if (answer.size() > (itemEnds.empty() ? 0 : itemEnds.back())) itemEnds.push_back(answer.size());
    at += 1 + size_t(size);
  }
  return answer;
}

// Works in two steps: the first switch applies what a command sets, and the second builds the
// answers that carry data. Commands confirmed by their code leave between the two, after their
// effect.
void ControllerEmulator::Answer(uint8_t code, const uint8_t* args, size_t size, Bytes& answer) {
  const uint8_t item = uint8_t(kAnswerBit | code);
  if (code == SetProfil2 && config_.faults.firstPartOnly) return;  // neither kept nor confirmed
  switch (code) {
    case SetKey:
      std::memcpy(key_.data(), args, 16);  // in force from the next request
      break;
    case SetHwId: id_ = size == 4 ? GetBe32(args) : GetBe16(args); break;
    case SetProfil1:
    case SetProfil2:
      // profilTaken_ records what the host wrote, while heldParts_ is what the next read returns;
      // LoadProfile changes just the second.
      profilTaken_[code == SetProfil1 ? 0 : 1].assign(args, args + size);
      heldParts_[code == SetProfil1 ? 0 : 1].assign(args, args + size);
      break;
    case SetUpdBlk:
      update_.Put(args);
      answer.push_back(item);
      // The last block is still confirmed, as its code is already in the answer; the silence
      // covers what arrives afterwards. A negative duration means no restart.
      if (restartSilenceMs_ >= 0 && update_.Complete()) {
        restarting_ = true;
        restartEnd_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(restartSilenceMs_);
      }
      return;
    case PlayTstMly: lastMelody_.assign(args, args + size); break;
    case SetVcCall: lastCall_.assign(args, args + size); break;
    case SetTlmetry: ApplyTlmetry(tlmetryWords_.back(), config_.devType, config_.hw); break;
    case GprsFreeze: ++stats_.gprsFreezes; break;
    case BatteryOff: ++stats_.batteryOffs; break;
    case ClrStat: ClearStatistics(GetBe32(args)); break;
    case SetIp: {
      IpSettings ip;
      ip.protocol = args[0] & 1;
      // The server text starts at byte 1 and the port follows at 21 and 22, which makes the 23
      // bytes of ArgumentSize. The last text byte is forced to zero, so a text that fills the
      // field loses its final character.
      std::memcpy(ip.server, args + 1, sizeof ip.server);
      ip.server[sizeof ip.server - 1] = 0;
      ip.port = GetBe16(args + 21);
      ip_ = ip;
      break;
    }
    default: break;
  }
  if (ConfirmedByCode(code)) {
    answer.push_back(item);
    return;
  }
  switch (code) {
    case GetProfil1:
    case GetProfil2: {
      const int part = code == GetProfil1 ? 1 : 2;
      const Bytes& payload = heldParts_[part - 1];
      // An empty part gives no answer at all, not even the code.
      if (payload.empty()) return;
      profilSent_[part - 1] = payload;
      answer.push_back(item);
      answer.insert(answer.end(), payload.begin(), payload.end());
      return;
    }
    case GetHwInfo: {
      // The pointers are read at this moment, so an AckPoints earlier in the same frame already
      // shows in them.
      const RingPointers ring{ring_->Read(), ring_->Read2(), ring_->Write()};
      const Bytes data = EncodeHwInfo(config_, config_.hw, ring);
      if (data.empty()) return;
      answer.push_back(item);
      answer.insert(answer.end(), data.begin(), data.end());
      return;
    }
    case GetStat: {
      const Bytes data = EncodeStat(config_, config_.stat);
      answer.push_back(item);
      answer.insert(answer.end(), data.begin(), data.end());
      return;
    }
    case GetUpdCtx: {
      const Bytes data = update_.Context();
      answer.push_back(item);
      answer.insert(answer.end(), data.begin(), data.end());
      return;
    }
    case GetPoints: AnswerPoints(args, size, answer); return;
    case GetTechPrm:  // the SD card's kinds, else the service kinds
      answer.push_back(item);
      // The code goes in first because the card's answer is appended behind it; when the card does
      // not know the kind, the code is taken back and the service kinds are tried.
      if (sd_.Answer(args, answer)) return;
      answer.pop_back();
      AnswerTechPrm(args, answer);
      return;
    case AckPoints: AcknowledgePoints(args, size); return;  // no answer: it ends the host's walk
    case SetVcCall:
      answer.push_back(item);
      answer.push_back(0);
      return;
    case GetIp: {
      IpSettings ip;
      // Settings from SetIp win over the profile for as long as this object lives, even if a new
      // profile is written later.
      if (ip_) {
        ip = *ip_;
      } else {
        const QVDRV_Profile_t profile = DecodedProfile();
        ip.protocol = profile.MainProtocol;
        std::memcpy(ip.server, profile.ServerText, sizeof ip.server);
        ip.port = profile.ServerPort;
      }
      answer.push_back(item);
      answer.push_back(ip.protocol);
      // Type 0 sends the address as four bytes, high byte first; the other models send the whole
      // text field, padding included.
      if (config_.devType == 0) {
        uint32_t address = 0;
        ParseIpText(ip.server, address);
        for (int shift = 24; shift >= 0; shift -= 8) answer.push_back(uint8_t(address >> shift));
      } else {
        answer.insert(answer.end(), ip.server, ip.server + sizeof ip.server);
      }
      answer.push_back(uint8_t(ip.port >> 8));
      answer.push_back(uint8_t(ip.port));
      return;
    }
    default: return;  // read, not answered
  }
}

// The limit counts item bytes before encoding. Hex spends two characters on each byte, so it has
// the smaller allowance.
size_t ControllerEmulator::AnswerBudget() const {
  AnswerFrame kind = config_.answerFrame;
  if (kind == AnswerFrame::Auto)
    kind = UsesBase64Frames(config_.devType, config_.fw) ? AnswerFrame::Base64 : AnswerFrame::Hex;
  return kind == AnswerFrame::Hex ? 1900 : 2900;  // what the host's receive buffer takes as one frame
}

void ControllerEmulator::AnswerPoints(const uint8_t* args, size_t size, Bytes& answer) {
  uint32_t from = 0;
  uint32_t wanted = 0;
  if (size == 10) {
    from = GetBe32(args + 4);
    wanted = GetBe16(args + 8);
  } else {
    from = GetBe16(args + 2);
    wanted = size == 5 ? args[4] : GetBe16(args + 4);
  }
  // Counted before anything can return, so a raw packet counts as a page for the page faults too.
  ++stats_.pointRequests;
  if (wanted == 0) wanted = 512;  // 0: as many as the answer holds
  const PageForm form = PageFormFor(config_);
  answer.push_back(uint8_t(kAnswerBit | GetPoints));
  const uint32_t unread = ring_->Unread();
  // A waiting raw packet takes the place of the points once and is then dropped; the same request
  // repeated gets points again.
  if (form.rawAllowed && !rawPacket_.empty()) {
    const uint32_t header = 0x10000000u | (unread & 0x0FFFFFFF);  // a first byte above 15: no points
    for (int shift = 24; shift >= 0; shift -= 8) answer.push_back(uint8_t(header >> shift));
    answer.push_back(uint8_t(rawPacket_.size() >> 8));
    answer.push_back(uint8_t(rawPacket_.size()));
    answer.insert(answer.end(), rawPacket_.begin(), rawPacket_.end());
    rawPacket_.clear();
    return;
  }
  // With emptyAfterPages at 2 the first two requests are served normally and the third finds
  // nothing. A negative value switches this off.
  const bool empty = config_.faults.emptyPages ||
                     (config_.faults.emptyAfterPages >= 0 && stats_.pointRequests > config_.faults.emptyAfterPages);
  const std::vector<EmuPoint> points = empty ? std::vector<EmuPoint>{} : ring_->Take(from, wanted);
  // The answer may already hold other items of this frame, so the page gets what is left. The
  // comparison keeps the unsigned difference from wrapping below zero.
  const size_t budget = AnswerBudget() > answer.size() ? AnswerBudget() - answer.size() : 0;
  size_t taken = 0;
  // The short header keeps 16 bits of the unread count: 70000 would be sent as 4464.
  const uint32_t header = form.header32 ? unread & 0x0FFFFFFF : unread & 0xFFFF;
  const Bytes page = EncodePointsPage(form, header, from, DecodedProfile().RptFieldSet, points, config_.pointCoding,
                                      budget, taken);
  answer.insert(answer.end(), page.begin(), page.end());
  // Recorded after the page is encoded, so neither its points nor its unread count include them;
  // the reset to -1 makes it happen once.
  if (recordAfterPage_ == stats_.pointRequests) {
    for (const EmuPoint& p : pointsAfterPage_) ring_->Record(p);
    recordAfterPage_ = -1;
  }
}

void ControllerEmulator::AcknowledgePoints(const uint8_t* args, size_t size) {
  const uint32_t pointer = size == 5 ? GetBe32(args) : GetBe16(args);
  // These pointer values are commands and not positions, so they must not move the ring. They can
  // occur only in the 32-bit form, as a 16-bit pointer ends at 0xFFFF.
  const bool command = pointer == 0xFFFFFFFF || (pointer >= 0x12345600 && pointer <= 0x123456FF);
  const bool aux = (size == 5 && args[4] == 1) || (size == 3 && args[2] == 1);
  if (command) return;
  if (aux)
    ring_->AcknowledgeAux(pointer);
  else
    ring_->Acknowledge(pointer);
}

// Direct access, reboot and the odometer by their kind byte; kind 0 (what
// the engine sends for other kinds on the older models) in the generic form
// with no data; the variant-10 request of the later firmware by its kind.
void ControllerEmulator::AnswerTechPrm(const uint8_t* args, Bytes& answer) {
  const uint8_t kind = args[0];
  const bool variant10 = config_.variant == Variant::Variant10 || config_.variant == Variant::Variant10F3;
  const uint8_t item = uint8_t(kAnswerBit | GetTechPrm);
  // Kinds outside these add nothing to the answer, and Serve then notes no item for them.
  if (kind == 0x20 || kind == 0x80 || kind == 0x90 || (kind == 0x10 && variant10)) {
    answer.insert(answer.end(), {item, kind});
  } else if (kind == 0x00) {
    answer.insert(answer.end(), {item, 0x00, 0, 0, 0, 0, 0});
  }
}

// Each bit clears its own counter and leaves the others alone; the value and its status have no
// bit here.
void ControllerEmulator::ClearStatistics(uint32_t bits) {
  StatState& st = config_.stat;
  HwState& hw = config_.hw;
  if (bits & 0x01) st.smsIn = 0;
  if (bits & 0x02) st.smsOut = 0;
  if (bits & 0x04) st.smsDecoded = 0;
  if (bits & 0x08) st.powerOns = 0;
  if (bits & 0x10) st.resets = 0;
  if (bits & 0x20) st.gprsIn = 0;
  if (bits & 0x40) st.gprsOut = 0;
  if (bits & 0x80) st.runSeconds = 0;
  if (bits & 0x100) st.simChanges = 0;
  if (bits & 0x200) st.authErrors = 0;
  for (int i = 0; i < 4; ++i) {
    // Camera i uses bits 10 + i and 14 + i: for i = 2 the mask 0x1000 clears counters 2 and 6, and
    // 0x10000 clears the folder values 2 and 6 and size 2.
    if (bits & (0x400u << i)) hw.cameraCounters[size_t(i)] = hw.cameraCounters[size_t(i) + 4] = 0;  // taken, failed
    if (bits & (0x4000u << i)) {  // the folder's pictures: days, count and size
      hw.sdValues[size_t(i)] = hw.sdValues[size_t(i) + 4] = 0;
      hw.sdSizes[size_t(i)] = 0;
    }
  }
}

Bytes ControllerEmulator::BuildAnswerFrame(const Bytes& items) {
  // Sealed under the session key with fresh filler, so two equal answers differ on the wire. The
  // hex frame is the one that also names the controller, by the low 16 bits of its id.
  const Bytes cipher = SealPayload(sessionKey_.data(), items, Fill());
  AnswerFrame kind = config_.answerFrame;
  if (kind == AnswerFrame::Auto)
    kind = UsesBase64Frames(config_.devType, config_.fw) ? AnswerFrame::Base64 : AnswerFrame::Hex;
  const bool bad = config_.faults.badCrc;
  switch (kind) {
    case AnswerFrame::Base64: return Base64AnswerFrame(cipher, bad);
    case AnswerFrame::Base128: return Base128AnswerFrame(cipher, bad);
    default: return HexAnswerFrame(uint16_t(id_), cipher, bad);
  }
}

Bytes ControllerEmulator::Noise() { return kGarbage; }

void ControllerEmulator::Emit(Writes& writes, const std::vector<Bytes>& frames) {
  // Dropping happens at the very end: the commands have been applied and logged even when the host
  // hears nothing.
  if (config_.faults.silence || config_.faults.babble) return;
  // With silentAfterPages at 2 the answer to the third page request is lost, and so is whatever
  // follows, new authorisation requests included.
  if (config_.faults.silentAfterPages >= 0 && stats_.pointRequests > config_.faults.silentAfterPages) return;
  Bytes all;
  for (const Bytes& frame : frames) {
    Bytes piece;
    // The noise stands in front of each frame, so the host has to find the true start behind it.
    if (config_.faults.garbage) piece.insert(piece.end(), kGarbage.begin(), kGarbage.end());
    piece.insert(piece.end(), frame.begin(), frame.end());
    if (SplitsAnswers()) {  // each frame on its own, cut inside, as a slow controller writes it
      for (Bytes& chunk : SplitInto(piece, std::max(config_.faults.splitWrites, kSplitPieces)))
        writes.push_back(std::move(chunk));
      continue;
    }
    all.insert(all.end(), piece.begin(), piece.end());
  }
  if (all.empty()) return;
  // Without splitting the frames go out joined as one write; a cut made here may fall anywhere,
  // even across two frames.
  for (Bytes& chunk : SplitInto(all, config_.faults.splitWrites)) writes.push_back(std::move(chunk));
}

}  // namespace qv::emu
