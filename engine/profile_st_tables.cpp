/*
 * Unpacks the four ST tables of the profile, stored as big-endian numbers and packed bit groups,
 * into arrays with one element per field, and packs them back. The views hold a column per field,
 * so entry i of every column describes the same row. Packing masks or truncates values that are
 * too wide; only the time events are checked for range. Rules are packed over the existing bytes
 * to keep bits that the view does not show.
 */
#include "engine/profile_st_tables.h"

#include <cstdio>
#include <cstring>

#include "engine/byte_order.h"
#include "engine/profile_text.h"

namespace qv {
namespace {

constexpr uint8_t kDigitalInput = 0;
constexpr const char* kInputTag = "N:";
constexpr uint32_t kArgumentMask = 0x03FFFFFFu;
constexpr uint8_t kActionSpareBit = 0x01;  // byte 0 bit 0: no field
constexpr uint8_t kConnectorBits = 0x07;   // byte 1 bits 3..7: no field

uint32_t SlotSeconds(const StTimeSlot& s) { return uint32_t(s.Hour) * 3600 + s.Minute * 60u + s.Second; }

bool SlotValid(const StTimeSlot& s) { return s.Hour <= 23 && s.Minute <= 59 && s.Second <= 59; }

void SecondsToSlot(uint32_t seconds, StTimeSlot& s) {
  s.Hour = uint8_t(seconds / 3600);
  s.Minute = uint8_t(seconds / 60 % 60);
  s.Second = uint8_t(seconds % 60);
}

}  // namespace

void ProfileToParamList(StParamListView& view, const QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStParamCount; ++i) {
    const uint32_t word = GetBe32(profile.StParams[i].Word);
    const uint8_t type = uint8_t(word >> 26);
    view.Types[i] = type;
    // Clearing first leaves an empty text for the types that show no argument, with nothing left
    // from an earlier profile.
    std::memset(view.Texts[i], 0, kStParamTextRoom);
    if (type == kDigitalInput) std::snprintf(view.Texts[i], kStParamTextRoom, "N:%u", unsigned(word & kArgumentMask));
  }
}

void ParamListToProfile(StParamListView& view, QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStParamCount; ++i) {
    // The text is searched as a C string, so an end is forced here; this is why the view is not
    // const.
    view.Texts[i][kStParamTextRoom - 1] = 0;
    const uint32_t type = view.Types[i] & 0x3Fu;
    const uint32_t argument = type == kDigitalInput ? ParseTagNumber(view.Texts[i], kInputTag) : 0;
    // The type takes the top 6 bits and the argument the low 26. The mask keeps a large typed
    // number from spilling into the type.
    PutBe32(profile.StParams[i].Word, type << 26 | (argument & kArgumentMask));
  }
}

void ProfileToParamEvents(StParamEventsView& view, const QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStEventCount; ++i) {
    const StParamEvent& e = profile.StParamEvents[i];
    view.Params[i] = e.Head & 0x3F;
    view.Conditions[i] = uint8_t(e.Head >> 6);
    view.Values[i] = int32_t(GetBe32(e.Value));
    view.Hysteresis[i] = e.Hysteresis;
  }
}

void ParamEventsToProfile(const StParamEventsView& view, QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStEventCount; ++i) {
    StParamEvent& e = profile.StParamEvents[i];
    // The parameter takes the low 6 bits and the condition the top 2, so parameter 5 with
    // condition 2 gives 0x85.
    e.Head = uint8_t((view.Params[i] & 0x3F) | view.Conditions[i] << 6);
    PutBe32(e.Value, uint32_t(view.Values[i]));
    e.Hysteresis = view.Hysteresis[i];
  }
}

void ProfileToTimeEvents(StTimeEventsView& view, const QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStEventCount; ++i) {
    const StTimeEvent& e = profile.StTimeEvents[i];
    // A day has more seconds than 16 bits can count, so the 17th bit of each time sits in Head:
    // bit 1 for the start, bit 0 for the duration. 23:59:59 is 86399, stored as that bit plus
    // 0x517F.
    const uint32_t start = uint32_t((e.Head >> 1) & 1) << 16 | GetBe16(e.Start);
    const uint32_t duration = uint32_t(e.Head & 1) << 16 | GetBe16(e.Duration);
    // Both slots are cleared before the range check, so a rejected event shows zeros and the
    // reserved bytes are defined.
    std::memset(&view.Starts[i], 0, sizeof(StTimeSlot));
    std::memset(&view.Durations[i], 0, sizeof(StTimeSlot));
    if (start > kSecondsPerDay || duration > kSecondsPerDay) {
      view.Kinds[i] = 0;
      continue;
    }
    view.Kinds[i] = uint8_t(e.Head >> 2);
    SecondsToSlot(start, view.Starts[i]);
    SecondsToSlot(duration, view.Durations[i]);
  }
}

void TimeEventsToProfile(const StTimeEventsView& view, QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStEventCount; ++i) {
    StTimeEvent& e = profile.StTimeEvents[i];
    // One bad time drops the whole event, its kind included, but the loop goes on with the next
    // one.
    if (!SlotValid(view.Starts[i]) || !SlotValid(view.Durations[i])) {
      std::memset(&e, 0, sizeof e);
      continue;
    }
    const uint32_t start = SlotSeconds(view.Starts[i]);
    const uint32_t duration = SlotSeconds(view.Durations[i]);
    // The kind sits above the two carry bits. Kind 3 at 20:00:00 for one minute has start 72000,
    // so Head is 0x0E and Start holds the remaining 6464.
    e.Head = uint8_t(view.Kinds[i] << 2 | (start > 0xFFFF) << 1 | (duration > 0xFFFF));
    PutBe16(e.Start, start);
    PutBe16(e.Duration, duration);
  }
}

int TimeEventFieldMode(const uint8_t* kinds, int index) {
  // The index is checked against the table size alone, so kinds must have kStEventCount entries.
  if (!kinds || index < 0 || index >= kStEventCount) return 0;
  return kinds[index] < kStTimeEventKinds ? 2 : 0;
}

void ProfileToFsmList(StFsmListView& view, const QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStRuleCount; ++i) {
    const StFsmRule& r = profile.StRules[i];
    view.Actions[i] = uint8_t(r.Action >> 1);
    view.ShortArgs[i] = GetBe16(r.ShortArg);
    view.LongArgs[i] = GetBe32(r.LongArg);
    const uint32_t events = GetBe24(r.Events);
    // Four 6-bit event numbers share 24 bits, the first on top, at shifts 18, 12, 6 and 0. The
    // connectors likewise run from bit 2 down to bit 0.
    for (int k = 0; k < 4; ++k) view.Events[k][i] = uint8_t((events >> (18 - 6 * k)) & 0x3F);
    for (int k = 0; k < 3; ++k) view.Connectors[k][i] = uint8_t((r.Connectors >> (2 - k)) & 1);
  }
}

void FsmListToProfile(const StFsmListView& view, QVDRV_Profile_t& profile) {
  for (int i = 0; i < kStRuleCount; ++i) {
    StFsmRule& r = profile.StRules[i];
    // The old byte supplies bit 0: action 5 over a byte with that bit set gives 0x0B.
    r.Action = uint8_t(view.Actions[i] << 1 | (r.Action & kActionSpareBit));
    r.Connectors = uint8_t((view.Connectors[0][i] & 1) << 2 | (view.Connectors[1][i] & 1) << 1 |
                           (view.Connectors[2][i] & 1) | (r.Connectors & ~kConnectorBits));
    PutBe16(r.ShortArg, view.ShortArgs[i]);
    PutBe32(r.LongArg, view.LongArgs[i]);
    uint32_t events = 0;
    // Events 1, 2, 3 and 4 pack to 0x0420C4.
    for (int k = 0; k < 4; ++k) events |= uint32_t(view.Events[k][i] & 0x3F) << (18 - 6 * k);
    PutBe24(r.Events, events);
  }
}

}  // namespace qv
