// The field tables of the record views of the profile (flags, input
// configuration, report fields) and the checks every table runs.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "profile_test_support.h"

namespace qv::profile_test {

inline constexpr int kNoExt = -1;

// One field of a view: where it sits in the view and where it lives in the
// profile, transcribed from the view's table.
template <typename View>
struct ViewField {
  const char* name;
  void (*setOnes)(View&);
  int viewByte;
  uint32_t viewMask;  // little-endian from viewByte
  size_t word;        // profile offset of the source word
  uint32_t wordMask;
  int extShift = kNoExt;  // field's first bit in ExtFlags, or kNoExt
  int wordShift = 0;      // field's first bit in its word (with extShift)
};

// A table row: the field by name, the rest as in ViewField.
#define QV_VIEW_FIELD(View, name, ...)                    \
  {                                                       \
#name, [](View & v) { v.name = Ones(); }, __VA_ARGS__ \
  }

template <typename View>
using ReadView = void (*)(View&, const QVDRV_Profile_t&);
template <typename View>
using WriteView = void (*)(const View&, QVDRV_Profile_t&);

// The view with only the field's bits set.
template <typename View>
Bytes ViewBytesOf(const ViewField<View>& f) {
  Bytes expect(sizeof(View), 0);
  for (int i = 0; i < 4; ++i)
    if (f.viewByte + i < int(expect.size())) expect[size_t(f.viewByte + i)] = uint8_t(f.viewMask >> (8 * i));
  return expect;
}

// The profile with only the field's source bits set, in ExtFlags too.
template <typename View>
QVDRV_Profile_t SourceBitsOf(const ViewField<View>& f) {
  QVDRV_Profile_t expect{};
  SetWord(expect, f.word, f.wordMask);
  if (f.extShift != kNoExt) expect.ExtFlags = (f.wordMask >> f.wordShift) << f.extShift;
  return expect;
}

template <typename View>
void ExpectSitsAtItsViewBits(const ViewField<View>& f) {
  View view{};
  f.setOnes(view);
  EXPECT_EQ(BytesOf(view), ViewBytesOf(f)) << f.name;
}

template <typename View>
void ExpectWrittenToItsSourceBits(const ViewField<View>& f, WriteView<View> write) {
  View view{};
  f.setOnes(view);
  QVDRV_Profile_t profile{};
  write(view, profile);
  EXPECT_EQ(BytesOf(profile), BytesOf(SourceBitsOf(f))) << f.name;
}

// Reading the profile sets the field's bits of the view and no other.
template <typename View>
void ExpectReadFrom(const QVDRV_Profile_t& profile, const ViewField<View>& f, ReadView<View> read) {
  View view{};
  read(view, profile);
  EXPECT_EQ(BytesOf(view), ViewBytesOf(f)) << f.name;
}

// The profile after its view is read and written back unchanged.
template <typename View>
QVDRV_Profile_t AfterRoundTrip(QVDRV_Profile_t profile, ReadView<View> read, WriteView<View> write) {
  View view{};
  read(view, profile);
  write(view, profile);
  return profile;
}

inline QVDRV_Profile_t RandomProfile(uint32_t seed) {
  QVDRV_Profile_t profile;
  FillRandom(&profile, sizeof profile, seed);
  return profile;
}

}  // namespace qv::profile_test
