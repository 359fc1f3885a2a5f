// Page forms of the ST model's four tables.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

inline constexpr size_t kStParamTextRoom = 32;
inline constexpr int kStTimeEventKinds = 17;  // kinds 0..16 have a time of day
inline constexpr uint32_t kSecondsPerDay = 86400;

struct StParamListView {
  uint8_t Types[kStParamCount];
  char Texts[kStParamCount][kStParamTextRoom];  // "N:" and the whole argument for a digital input
};
static_assert(sizeof(StParamListView) == 1056);

struct StParamEventsView {
  uint8_t Params[kStEventCount];
  uint8_t Conditions[kStEventCount];
  int32_t Values[kStEventCount];
  uint8_t Hysteresis[kStEventCount];
};
static_assert(sizeof(StParamEventsView) == 112);
static_assert(offsetof(StParamEventsView, Values) == 32);
static_assert(offsetof(StParamEventsView, Hysteresis) == 96);

// A time of day as the page's time control holds it.
struct StTimeSlot {
  uint8_t Reserved[4];
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Spare;
};
static_assert(sizeof(StTimeSlot) == 8);
static_assert(offsetof(StTimeSlot, Hour) == 4);

struct StTimeEventsView {
  uint8_t Kinds[kStEventCount];
  StTimeSlot Starts[kStEventCount];
  StTimeSlot Durations[kStEventCount];
};
static_assert(sizeof(StTimeEventsView) == 272);
static_assert(offsetof(StTimeEventsView, Starts) == 16);
static_assert(offsetof(StTimeEventsView, Durations) == 144);

struct StFsmListView {
  uint8_t Actions[kStRuleCount];
  uint16_t ShortArgs[kStRuleCount];
  uint32_t LongArgs[kStRuleCount];
  uint8_t Events[4][kStRuleCount];
  uint8_t Connectors[3][kStRuleCount];
};
static_assert(sizeof(StFsmListView) == 224);
static_assert(offsetof(StFsmListView, ShortArgs) == 16);
static_assert(offsetof(StFsmListView, LongArgs) == 48);
static_assert(offsetof(StFsmListView, Events) == 112);
static_assert(offsetof(StFsmListView, Connectors) == 176);

void ProfileToParamList(StParamListView& view, const QVDRV_Profile_t& profile);
// Argument = ParseTagNumber(text, "N:") for type 0, else 0; never fails.
void ParamListToProfile(StParamListView& view, QVDRV_Profile_t& profile);

void ProfileToParamEvents(StParamEventsView& view, const QVDRV_Profile_t& profile);
void ParamEventsToProfile(const StParamEventsView& view, QVDRV_Profile_t& profile);

// An event whose start or duration exceeds a day shows kind 0 at 00:00:00.
void ProfileToTimeEvents(StTimeEventsView& view, const QVDRV_Profile_t& profile);
// An event with an impossible time is stored as five zero bytes.
void TimeEventsToProfile(const StTimeEventsView& view, QVDRV_Profile_t& profile);
// 2 when the kind at index has a time of day, else 0.
int TimeEventFieldMode(const uint8_t* kinds, int index);

void ProfileToFsmList(StFsmListView& view, const QVDRV_Profile_t& profile);
// Keeps the rule bits that no field holds (action byte bit 0, connector
// byte bits 3..7).
void FsmListToProfile(const StFsmListView& view, QVDRV_Profile_t& profile);

}  // namespace qv
