/*
 * Builds the hardware report of the emulated controller as a byte string whose layout depends on
 * device type, firmware and variant. EncodeHwInfo picks one layout method, which appends blocks in
 * wire order through a shared writer; the blocks carry no tags, so their order and sizes are what
 * the reader depends on. Where the length varies, the layout starts with zero bytes and patches
 * the count in after the last block, so nothing may be appended after that step. Multi-byte values
 * go out high byte first, except in the extension block.
 */
#include "emulator/hwinfo_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "emulator/byte_writer.h"

namespace qv::emu {
namespace {

// One Encoder serves one answer. The writer w is bound to out, so out has to be declared before
// it.
struct Encoder {
  const EmulatorConfig& config;
  const HwState& s;
  const RingPointers& ring;
  Bytes out;
  ByteWriter w{out};

  uint32_t Fw() const { return config.fw; }
  uint8_t Type() const { return config.devType; }

  void Version() {
    const uint32_t major = Fw() / 100;
    const uint32_t minor = Fw() % 100;
    if (Type() == 0)
      w.U8(major).U8(minor).U8(config.part3).U8(config.part4);
    else
      w.U8((major & 15) << 4 | (minor & 15)).U8((config.part3 & 15) << 4 | (config.part4 & 15));
    w.Be32(s.buildSeconds);
  }

  void StateHead() {  // types 5 and 6: state bytes, word and three value pairs
    w.Raw(s.stateBytes.data(), 6).Be24(s.stateWord);
    for (int i = 0; i < 3; ++i) w.Be24(s.values24[i]);
    for (int i = 0; i < 3; ++i) w.Be16(s.values15[i]);
    for (uint16_t v : s.words) w.Be16(v);
  }

  void ExtBlock(int values) {
    // Order in which the stored values are sent: slot 1 comes fifth, so a block of four values
    // leaves it out and a block of five includes it.
    static constexpr int kSlot[8] = {0, 2, 3, 4, 1, 5, 6, 7};
    // The length counts what follows it: four bytes per value plus a word and a byte, so 8 values
    // give 35 and 5 give 23.
    w.U8(s.extPresent).U8(uint32_t(values * 4 + 3));
    for (int i = 0; i < values; ++i) w.Le32(s.extValues[kSlot[i]]);
    w.Le16(s.extWord).U8(s.extByte);
  }

  void Temperatures(bool sixteenths) {
    for (int8_t t : s.temperatures) w.U8(uint8_t(t));
    if (!sixteenths) return;
    uint32_t word = 0;
    // Four bits per sensor, the first in the top nibble: 8 sixteenths on the second sensor give 8
    // << 24.
    for (int i = 0; i < 8; ++i) word |= uint32_t(s.sixteenths[i] & 15) << (28 - 4 * i);
    w.Be32(word);
  }

  void Counters() {
    w.U8(s.counterModes);
    for (uint32_t c : s.counters) w.Be32(c);
  }

  void NavFixBytes(bool satellites) {
    const NavFix& f = s.fix;
    if (f.absent) {
      // The fill is as long as the fields it replaces: 1 flag byte, 4 + 4 for the position, 2 for
      // altitude, 1 for course and 1 for speed make 13, and the satellite byte makes 14.
      w.Be32(f.seconds).Fill(satellites ? 14 : 13, 0xFF);
      return;
    }
    // The magnitude is held to 13 bits, 8191 at most, to keep it out of the sign in bit 13. An
    // altitude of -100 becomes 0x2064.
    const uint32_t magnitude = std::min<uint32_t>(uint32_t(std::abs(int(f.altitude))), 0x1FFF);
    w.Be32(f.seconds).U8(f.flags).Be32(CoordWord(f.latitude)).Be32(CoordWord(f.longitude));
    w.Be16(magnitude | (f.altitude < 0 ? 0x2000 : 0)).U8(f.courseHalf).U8(f.speed);
    if (satellites) w.U8(f.satellites);
  }

  void Ring16(bool withRead2) {
    w.Be16(ring.read);
    if (withRead2) w.Be16(ring.read2);
    w.Be16(ring.write);
  }
  void Ring32() { w.Be32(ring.read).Be32(ring.read2).Be32(ring.write); }

  // The fields add up to 16 bytes: 1 + 1 + 3 + 4 + 6 + 1.
  void RfidCard16() { w.U8(s.rfidCardLen & 15).U8(s.rfidState).Fill(3).Be32(s.rfidCard).Fill(6).Fill(1); }
  void RfidCard5() { w.U8(s.rfidState).Be32(s.rfidCard); }

  // The two-byte form uses bit 15 for wifiSuffix, so that bit of rcvWord is masked off. One byte
  // has room for receiver codes up to 7, as the code starts at bit 5.
  void Receiver(size_t wordBytes) {
    w.U8(s.rcvByte).U8(s.rcvLevelByte);
    if (wordBytes == 2)
      w.Be16(uint32_t(s.rcvWord & 0x7FFF) | (s.wifiSuffix ? 0x8000u : 0));
    else
      w.U8(s.rcvWord);
  }

  // Digit count, a 32-bit number per 9 digits, the rest as a 16- or 24-bit number, in slot bytes.
  void LongNumber(const std::string& digits, int form, size_t slot) {
    // The digits must be decimal, as stoul throws on other text. "12345678901" gives the count 11,
    // then 123456789 in 32 bits, then "01" as 1 in 24 bits: 8 bytes. The count lets a reader
    // restore the lost leading zero. A short number is zero-filled up to slot and a long one is
    // cut there, so the fields behind it keep their places.
    const size_t start = out.size();
    w.U8(uint32_t(digits.size()));
    size_t at = 0;
    for (; digits.size() - at >= 9; at += 9) w.Be32(uint32_t(std::stoul(digits.substr(at, 9))));
    if (at < digits.size()) {
      const uint32_t rest = uint32_t(std::stoul(digits.substr(at)));
      if (form == 2)
        w.Be16(rest);
      else
        w.Be24(rest);
    }
    const size_t used = out.size() - start;
    if (used < slot)
      w.Fill(slot - used);
    else
      out.resize(start + slot);
  }

  void GsmFormA(bool extra) {
    w.U8(s.signalLevel).U8(s.berCode).U8(s.moduleCode);
    LongNumber(s.moduleNumber, 3, 8);
    w.Be16(s.gsmInfo);
    if (extra) w.Raw(s.gsmValues.data(), s.gsmValues.size());
  }

  void GsmFormB() {
    // The model takes the top byte and the version the low 20 bits: model 2 with version 12345
    // gives 0x02003039.
    w.U8(s.signalLevel).U8(s.berCode).Be32(uint32_t(s.gsmModel) << 24 | (s.gsmVersion & 0xFFFFF));
    LongNumber(s.moduleNumber, 3, 8);
    LongNumber(s.moduleNumber2, 2, 11);
    w.Be16(s.gsmInfo);
  }

  void Wifi() {
    w.U8(s.moduleCode).Raw(s.wifiMac.data(), 6).U8(uint32_t(std::min<size_t>(s.networks.size(), 8)));
    // Eight records go out whatever the count before them says; the unused ones come from an empty
    // network.
    for (size_t i = 0; i < 8; ++i) {
      const WifiNetwork none;
      const WifiNetwork& n = i < s.networks.size() ? s.networks[i] : none;
      w.Text(n.ssid, 31).U8(0).Raw(n.bssid.data(), 6).U8(n.level).U8(n.channel);
    }
    w.U8(0).U8(s.wifiFlags).U8(s.wifiNetwork).U8(s.wifiLevel).Be16(s.wifiSeconds);
  }

  void Camera() {
    w.U8(s.sdResult).U8(s.sdByte).Be24(s.sdValue0).U8(0).Be24(s.sdValue1).U8(0);
    for (uint16_t v : s.sdValues) w.Be16(v);
    for (uint32_t v : s.sdSizes) w.Be24(v).U8(0);
    w.U8(s.transferState).Be32(s.transferSeconds).Be32(s.transferDone).Be32(s.transferTotal);
    for (uint32_t t : s.queuedPhotoSeconds) w.Be32(t);
    for (uint16_t c : s.cameraCounters) w.Be16(c);
    for (uint16_t a : s.photoAges) w.Be16(a);
    for (uint32_t t : s.photoSeconds) w.Be32(t);
    w.U8(s.camera1Seen).U8(s.camera2Seen).U8(s.cameraState);
  }

  // Length byte in front: it cannot count more than 255.
  void ShortLength() { out[0] = uint8_t(std::min<size_t>(out.size() - 1, 255)); }
  // The two length bytes do not count themselves: 700 bytes behind them give 0x02, 0xBC.
  void LongLength() {
    out[0] = uint8_t((out.size() - 2) >> 8);
    out[1] = uint8_t(out.size() - 2);
  }

  void Common() {
    const uint8_t t = Type();
    // The second byte is the length, set at the end and capped at 255; the first stays 0.
    w.U8(0).U8(0);
    if (t != 0) w.Fill(2);
    Version();
    w.Raw(s.stateBytes.data(), 5).Be24(s.stateWord).Be24(s.values24[0]);
    if ((t == 3 || t == 4) && Fw() >= 103) {
      w.Be24(s.values24[1]).Be24(s.values24[2]);
      for (int i = 0; i < 3; ++i) w.Be16(s.values15[i]);
    }
    for (uint16_t v : s.words) w.Be16(v);
    // Type 4 grows with its firmware: the extension block comes at 113 with four values and has
    // five from 115, temperatures and counters join at 202, and the card record shrinks to 5 bytes
    // from 207.
    if (t == 4 && Fw() >= 113) {
      ExtBlock(Fw() >= 115 ? 5 : 4);
      if (Fw() >= 202) {
        Temperatures(false);
        Counters();
      }
    }
    NavFixBytes((t == 3 && Fw() >= 110) || t == 4);
    Ring16(false);
    if (t == 3) RfidCard16();
    if (t == 4) {
      if (Fw() <= 206)
        RfidCard16();
      else
        RfidCard5();
    }
    Receiver(1);
    if (t == 0)
      GsmFormB();
    else
      GsmFormA(false);
    w.U8(s.hwFlags).U8(0);
    out[1] = uint8_t(std::min<size_t>(out.size() - 2, 255));
  }

  void Type5() {
    w.U8(0).Fill(2);
    Version();
    StateHead();
    ExtBlock(Fw() >= 104 ? 8 : 5);
    Temperatures(Fw() >= 210);
    Counters();
    NavFixBytes(true);
    // From 104 three 32-bit pointers are sent, at 103 three of 16 bits, and before that two,
    // without read2.
    if (Fw() >= 104)
      Ring32();
    else
      Ring16(Fw() == 103);
    if (Fw() >= 211) w.Be32(s.extValue9);
    if (Fw() >= 103)
      RfidCard5();
    else
      RfidCard16();
    Receiver(Fw() >= 207 ? 2 : 1);
    GsmFormA(Fw() >= 211);
    w.U8(s.hwFlags);
    if (Fw() >= 103) Camera();
    // With the 114 bytes of the camera block the answer outgrows the length byte: at firmware 104,
    // 266 bytes follow it and it reads 255.
    ShortLength();
  }

  // Types 6 and 7: from the extension block to the RFID card.
  void ExtToCard() {
    ExtBlock(8);
    Temperatures(false);
    Counters();
    NavFixBytes(true);
    Ring32();
    RfidCard5();
  }

  void Type6() {
    w.Fill(4);
    Version();
    StateHead();
    ExtToCard();
    Receiver(Fw() >= 108 ? 2 : 1);
    Wifi();
    w.U8(s.hwFlags);
    Camera();
    LongLength();
  }

  void Type7() {
    w.Fill(4);
    Version();
    w.Raw(s.stateBytes.data(), 6).Be24(s.stateWord);
    // Here each 16-bit value precedes its 24-bit partner, for eight pairs; StateHead sends three
    // 24-bit values first and then the 16-bit ones.
    for (int i = 0; i < 8; ++i) w.Be16(s.values15[i]).Be24(s.values24[i]);
    for (uint16_t v : s.words) w.Be16(v);
    ExtToCard();
    Receiver(1);
    GsmFormA(false);
    w.U8(s.hwFlags);
    Camera();
    LongLength();
  }

  void Type8() {
    w.U8(9).Fill(2);
    Version();
    w.U8(s.stateBytes[0]);
  }

  void Type9() {
    // The layout has no variable part, so the length is a constant: 54 bytes follow. A field added
    // or resized here must change it.
    w.U8(54).Fill(2);
    Version();
    w.U8(s.stateBytes[0]).U8(0).U8(s.satFlags);
    NavFixBytes(true);
    w.Be32(ring.read).Be32(ring.write);
    w.U8(s.rcvByte).U8(s.rcvLevelByte).U8(0).U8(s.receiverByte).U8(s.signalLevel).U8(s.moduleCode);
    LongNumber(s.moduleNumber, 3, 9);
    w.U8(s.gsmInfo & 1).U8(s.hwFlags);
  }

  void Type10() {
    w.U8(0).Fill(2);
    Version();
    // Firmware above 300 adds 3 bytes here and 6 more around the module codes, so the length byte
    // is 64 instead of 55.
    const bool later = Fw() > 300;
    w.U8(s.stateBytes[4]).U8(s.stateBytes[0]);
    if (later) w.Fill(3);
    w.U8(s.satFlags);
    NavFixBytes(true);
    w.Be32(ring.read).Be32(ring.write);
    w.U8(s.rcvByte).U8(s.rcvLevelByte).U8(0).U8(s.receiverByte);
    if (later) {
      w.U8(s.type10Byte2).U8(s.signalLevel).U8(s.berCode).U8(s.moduleCode).U8(0).U8(s.type10Bits);
      w.U8(s.modemByte).U8(s.moduleCode2);
    } else {
      w.U8(s.signalLevel).U8(s.moduleCode);
    }
    LongNumber(s.moduleNumber, 3, 10);
    w.U8(s.hwFlags).U8(s.type10Byte);
    ShortLength();
  }
};

}  // namespace

uint32_t CoordWord(double degrees) {
  const double magnitude = std::fabs(degrees);
  uint32_t whole = uint32_t(magnitude);
  // The fraction of a degree in 1/100000 of a minute: 55.5 degrees give 3000000 and the word
  // 553000000, read as 55 degrees 30.00000 minutes.
  int64_t rest = std::llround((magnitude - whole) * 6000000.0);
  // Without the carry, 9.99999999 would come out as 9 degrees and 60 minutes instead of 10
  // degrees.
  if (rest >= 6000000) {  // rounded up to a whole degree
    ++whole;
    rest -= 6000000;
  }
  const uint32_t v = whole * 10000000u + uint32_t(rest);
  return (degrees < 0 ? 0x80000000u : 0) | (v & 0x7FFFFFFF);
}

Bytes EncodeHwInfo(const EmulatorConfig& config, const HwState& state, const RingPointers& ring) {
  Encoder e{config, state, ring, {}};
  // The variant matters for type 5 only. An unknown type appends nothing, so the result is empty.
  switch (config.devType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: e.Common(); break;
    case 5:
      if (config.variant == Variant::Variant9)
        e.Type9();
      else if (config.variant == Variant::Variant10 || config.variant == Variant::Variant10F3)
        e.Type10();
      else
        e.Type5();
      break;
    case 6: e.Type6(); break;
    case 7: e.Type7(); break;
    case 8: e.Type8(); break;
    default: break;
  }
  return e.out;
}

}  // namespace qv::emu
