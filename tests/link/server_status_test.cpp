/*
 * Feeds small XML status documents to ParseServerStatus and pins what becomes of each object: a
 * new entry, an update of an earlier one, or nothing. Object builds a valid element and Parse runs
 * the parser on the finished text, so a test states only what differs from the plain case. The
 * remaining tests cover the conversions beside the parser: protocol names to bits, ids to text and
 * leading numbers.
 */
#include "link/server_status.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

namespace qv {
namespace {

// Through taken a test can see the parser's return value as well as the status; each call starts
// from a fresh ServerStatus.
ServerStatus Parse(const std::string& text, bool* taken = nullptr) {
  ServerStatus status;
  const bool any = ParseServerStatus(reinterpret_cast<const uint8_t*>(text.data()), text.size(), status);
  if (taken) *taken = any;
  return status;
}

// Holds the five required children and nothing optional; extra is placed before the closing tag.
// The two times differ, so a swap would show.
std::string Object(const std::string& id, const std::string& protocol, int state, const std::string& extra = "") {
  return "<object><id>" + id + "</id><protocol>" + protocol +
         "</protocol><localTime>46000.5</localTime>"
         "<gpsTime>46000.25</gpsTime><state>" +
         std::to_string(state) + "</state>" + extra + "</object>";
}

TEST(ServerStatusTest, ReadsFlagsAndEveryFieldOfAnObject) {
  // num is 77 while the id is 12, so a fallback to the id would be noticed.
  const ServerStatus s = Parse("<serverStatus><mainThread>1</mainThread><qvDrvThread>0</qvDrvThread>" +
                               Object("12", "Drovik", 1,
                                      "<num>77</num><name>Truck</name><isHex>1</isHex><phone>+79001234567</phone>"
                                      "<pass>secret</pass><device>3</device>") +
                               "</serverStatus>");
  EXPECT_TRUE(s.mainThread);
  EXPECT_FALSE(s.qvDrvThread);
  ASSERT_EQ(s.entries.size(), 1u);
  const DeviceListEntry& e = s.entries[0];
  EXPECT_EQ(e.id, 12u);
  EXPECT_EQ(e.protocol, 8);
  EXPECT_EQ(e.device, 3);
  EXPECT_EQ(e.num, 77u);
  EXPECT_TRUE(e.isHex);
  EXPECT_EQ(e.name, "Truck");
  EXPECT_EQ(e.phone, "+79001234567");
  EXPECT_EQ(e.pass, "secret");
  EXPECT_DOUBLE_EQ(e.localTime.days, 46000.5);
  EXPECT_TRUE(e.localTime.valid);
  EXPECT_DOUBLE_EQ(e.gpsTime.days, 46000.25);
  EXPECT_EQ(e.state, 1);
}

TEST(ServerStatusTest, DefaultsOfOptionalChildren) {
  // With no num or name given, both come from the id: 345 and "345".
  const ServerStatus s = Parse("<serverStatus>" + Object("345", "Drovik", 2) + "</serverStatus>");
  ASSERT_EQ(s.entries.size(), 1u);
  EXPECT_EQ(s.entries[0].num, 345u);
  EXPECT_EQ(s.entries[0].name, "345");
  EXPECT_EQ(s.entries[0].device, 0);
  EXPECT_FALSE(s.entries[0].isHex);
  EXPECT_TRUE(s.entries[0].phone.empty());
  EXPECT_TRUE(s.entries[0].pass.empty());

  // An entry not filled by the parser has its own defaults, with id, num and name all at 1.
  const DeviceListEntry fresh;
  EXPECT_EQ(fresh.id, 1u);
  EXPECT_EQ(fresh.num, 1u);
  EXPECT_EQ(fresh.name, "1");
  EXPECT_EQ(fresh.protocol, 0);
  EXPECT_EQ(fresh.state, 0);
  EXPECT_TRUE(fresh.localTime.valid);
}

TEST(ServerStatusTest, ElementNamesIgnoreLetterCaseButProtocolNamesDoNot) {
  const ServerStatus s = Parse(
      "<SERVERSTATUS><Object><ID>5</ID><Protocol>Drovik</Protocol><LOCALTIME>1</LOCALTIME>"
      "<gpstime>2</gpstime><State>1</State></Object>" +
      Object("6", "drovik", 1) + "</SERVERSTATUS>");
  // The lower-case drovik has no protocol bit, so its object is dropped and id 5 alone remains.
  ASSERT_EQ(s.entries.size(), 1u);
  EXPECT_EQ(s.entries[0].id, 5u);
}

TEST(ServerStatusTest, SkipsObjectsMissingARequiredChildOrWithAnIdOfAllOnes) {
  for (const char* missing : {"id", "protocol", "localTime", "gpsTime", "state"}) {
    std::string object = Object("9", "Drovik", 1);
    const std::string open = std::string("<") + missing + ">";
    const size_t from = object.find(open);
    // For id the opening tag has 4 characters and the closing one 5, hence the + 1 that lets the
    // erase take the whole element.
    const size_t to = object.find(std::string("</") + missing + ">") + open.size() + 1;
    object.erase(from, to - from);
    bool taken = true;
    EXPECT_TRUE(Parse("<serverStatus>" + object + "</serverStatus>", &taken).entries.empty()) << missing;
    EXPECT_FALSE(taken) << missing;
  }
  // This is 2^64 - 1, the value LeadingUInt64 also gives for "-1" and for digits that overflow.
  EXPECT_TRUE(
      Parse("<serverStatus>" + Object("18446744073709551615", "Drovik", 1) + "</serverStatus>").entries.empty());
}

TEST(ServerStatusTest, DuplicatesMakeOneEntryWithTheLaterStateAndTimes) {
  // Id and protocol together identify an entry: the second Drovik 12 updates the first in place,
  // while Wialon 12 gets its own.
  const ServerStatus s = Parse("<serverStatus>" + Object("12", "Drovik", 1) +
                               "<object><id>12</id><protocol>Drovik</protocol><localTime>47000</localTime>"
                               "<gpsTime>47001</gpsTime><state>3</state><name>other</name></object>" +
                               Object("12", "Wialon", 1) + "</serverStatus>");
  ASSERT_EQ(s.entries.size(), 2u);
  EXPECT_EQ(s.entries[0].state, 3);
  EXPECT_DOUBLE_EQ(s.entries[0].localTime.days, 47000);
  EXPECT_DOUBLE_EQ(s.entries[0].gpsTime.days, 47001);
  EXPECT_EQ(s.entries[0].name, "12");  // the name stays the first one's
  EXPECT_EQ(s.entries[1].protocol, 1);
}

TEST(ServerStatusTest, KeepsIdsBeyondThirtyTwoBits) {
  // 4294967308 is 2^32 + 12, so ids cut to 32 bits would collide and leave one entry.
  const ServerStatus s = Parse("<serverStatus>" + Object("4294967308", "Drovik", 1) + Object("12", "Drovik", 1) +
                               "</serverStatus>");
  ASSERT_EQ(s.entries.size(), 2u);
  EXPECT_EQ(s.entries[0].id, 4294967308u);
  EXPECT_EQ(s.entries[1].id, 12u);
}

TEST(ServerStatusTest, TextsThatAreNoStatusGiveAnEmptyStatus) {
  for (const std::string text : {"", "not xml <<", "<other><object/></other>", "<serverStatus><object>"}) {
    const ServerStatus s = Parse(text);
    EXPECT_TRUE(s.entries.empty()) << text;
    EXPECT_FALSE(s.mainThread) << text;
  }
}

TEST(ServerStatusTest, ParsesExactlyTheGivenBytes) {
  const std::string text = "<serverStatus>" + Object("12", "Drovik", 1) + "</serverStatus>";
  // The extra object lies just past the given size; a parser that read on to the terminating zero
  // could meet it.
  std::string withTail = text + Object("13", "Drovik", 1);
  ServerStatus status;
  ParseServerStatus(reinterpret_cast<const uint8_t*>(withTail.data()), text.size(), status);
  ASSERT_EQ(status.entries.size(), 1u);
  EXPECT_EQ(status.entries[0].id, 12u);
}

// The protocol names the server uses, each with its own bit. A name counts
// only as it is written here: in another letter case, with a blank before or
// after it, or cut short it gives 0, and so does any other text.
TEST(ServerStatusTest, ProtocolNamesMapToTheirBits) {
  const struct {
    const char* name;
    int32_t bit;
  } protocols[] = {{"Drovik", 8},
                   {"Wialon", 1},
                   {"NVG", 128},
                   {"LX", 2},
                   {"Generator", 512},
                   {"Naviset", 4},
                   {"Pgsql", 16},
                   {"CSV", 64},
                   {"Wialon Retranslator", 256},
                   {"Wialon IPS", 4096},
                   {"Mercury", 1024},
                   {"Test", 2048},
                   {"EGTS", 8192},
                   {"TML", 16384}};
  int32_t bits = 0;
  for (const auto& p : protocols) {
    SCOPED_TRACE(p.name);
    const std::string name = p.name;
    EXPECT_EQ(ProtocolNameToMask(name), p.bit);
    // Each bit must be absent from those gathered so far, which proves that no two names share
    // one.
    EXPECT_EQ(bits & p.bit, 0);
    bits |= p.bit;
    std::string upper = name, lower = name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& other : {upper, lower}) {
      // Names such as NVG equal their own upper-case form, and there the bit is the right answer.
      if (other == name) continue;
      EXPECT_EQ(ProtocolNameToMask(other), 0) << other;
    }
    EXPECT_EQ(ProtocolNameToMask(name + " "), 0);
    EXPECT_EQ(ProtocolNameToMask(" " + name), 0);
    EXPECT_EQ(ProtocolNameToMask(name.substr(0, name.size() - 1)), 0);
  }
  EXPECT_EQ(bits & 32, 0);  // no name gives 32
  for (const char* other : {"", "Wialon  IPS", "Drovik2", "KQServer"}) EXPECT_EQ(ProtocolNameToMask(other), 0) << other;
}

TEST(ServerStatusTest, IdTextIsHexBytesForTypeSevenAndDecimalOtherwise) {
  DeviceListEntry e;
  e.id = 0x0102030405;
  e.device = 7;
  // Six bytes, lowest first: 05 04 03 02 01 and a zero for the sixth.
  EXPECT_EQ(e.GetIdText(), "050403020100");
  e.id = 0xAABBCCDDEEFF1122ull;
  // The two highest bytes, BB and AA, are left out, so ids differing only there give the same
  // text.
  EXPECT_EQ(e.GetIdText(), "2211FFEEDDCC");
  e.device = 0;
  e.id = 4294967308u;
  EXPECT_EQ(e.GetIdText(), "4294967308");
}

TEST(ServerStatusTest, LeadingNumbersFollowTheUsualConversion) {
  EXPECT_EQ(LeadingUInt64("  42abc"), 42u);
  EXPECT_EQ(LeadingUInt64("x1"), 0u);
  EXPECT_EQ(LeadingUInt64(""), 0u);
  // The minus sign wraps around instead of failing, so it gives the same value as the overflow
  // below, which stops at the maximum.
  EXPECT_EQ(LeadingUInt64("-1"), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(LeadingUInt64("99999999999999999999999"), std::numeric_limits<uint64_t>::max());
  EXPECT_DOUBLE_EQ(LeadingDouble(" 46000.75x"), 46000.75);
  EXPECT_DOUBLE_EQ(LeadingDouble("-2.5"), -2.5);
  EXPECT_DOUBLE_EQ(LeadingDouble("abc"), 0.0);
}

}  // namespace
}  // namespace qv
