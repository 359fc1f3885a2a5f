// The reader's pace: it sleeps only while an answer of a length it has seen
// can not be whole yet, and wakes before the earliest moment it can be.
#include <gtest/gtest.h>

#include <chrono>

#include "link/answer_pace.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = AnswerPace::Clock;

// 57600 baud, ten bits a byte.
constexpr std::chrono::nanoseconds kByteTime{173611};
const AnswerPace::Key kHwInfo{0x80, 1, 5};

Clock::time_point At(std::chrono::microseconds us) { return Clock::time_point(us); }

// One answer of `bytes` in two pieces, begun at `begin`, whole at `wholeAt`.
void Answer(AnswerPace& pace, const AnswerPace::Key& key, Clock::time_point begin, size_t bytes,
            Clock::time_point wholeAt) {
  pace.Begin(key, kByteTime, begin);
  pace.Received(bytes / 2);
  pace.Received(bytes - bytes / 2);
  pace.Answered(wholeAt);
}

TEST(AnswerPace, AFirstAnswerIsPolledFor) {
  AnswerPace pace;
  pace.Begin(kHwInfo, kByteTime, At(0us));
  EXPECT_EQ(pace.NextLook(At(0us)), At(0us));
  pace.Received(8);
  EXPECT_EQ(pace.NextLook(At(20ms)), At(20ms));
}

TEST(AnswerPace, ALearnedAnswerSleepsUntilShortlyBeforeTheLineCanHaveCarriedItsRest) {
  AnswerPace pace;
  // 400 bytes: 69.4 ms on the line, begun 10 ms after the request.
  Answer(pace, kHwInfo, At(0us), 400, At(80ms));

  pace.Begin(kHwInfo, kByteTime, At(1s));
  // Nothing yet: the whole answer is still to come, 69.4 ms at the soonest.
  const Clock::time_point look = pace.NextLook(At(1s));
  EXPECT_GT(look, At(1s + 50ms));
  EXPECT_LT(look, At(1s + 69ms));
  // Half of it in: the other half is 34.7 ms away at the soonest.
  pace.Received(200);
  const Clock::time_point next = pace.NextLook(At(1s + 45ms));
  EXPECT_GT(next, At(1s + 45ms + 25ms));
  EXPECT_LT(next, At(1s + 45ms + 34ms));
  // Ten bytes short, 1.7 ms by the line: one look half a millisecond before
  // they can all be there, not a wake for each piece of them.
  pace.Received(190);
  const Clock::time_point tail = pace.NextLook(At(1s + 78ms));
  EXPECT_GT(tail, At(1s + 78ms + 1ms));
  EXPECT_LT(tail, At(1s + 78ms + 1736us));
  // Two bytes short, 0.35 ms: polled for, as without pacing.
  pace.Received(8);
  EXPECT_EQ(pace.NextLook(At(1s + 79ms + 400us)), At(1s + 79ms + 400us));
  // As long as the last one and not whole: polled for.
  pace.Received(2);
  EXPECT_EQ(pace.NextLook(At(1s + 80ms)), At(1s + 80ms));
}

TEST(AnswerPace, ALineFasterThanItsSettingsIsPacedByTheSoonestAnswerBefore) {
  AnswerPace pace;
  // A pseudo-terminal: 400 bytes in two pieces 10 ms apart.
  Answer(pace, kHwInfo, At(0us), 400, At(11ms));
  Answer(pace, kHwInfo, At(1s), 400, At(1s + 31ms));
  pace.Begin(kHwInfo, kByteTime, At(2s));
  pace.Received(200);
  // By the line the rest would take 34.7 ms; the soonest answer was whole
  // 11 ms after its read began, and the look comes before that.
  const Clock::time_point look = pace.NextLook(At(2s + 1ms));
  EXPECT_GT(look, At(2s + 1ms));
  EXPECT_LT(look, At(2s + 11ms));
}

TEST(AnswerPace, AnAnswerLaterThanTheSoonestIsPacedByTheLineAlone) {
  AnswerPace pace;
  Answer(pace, kHwInfo, At(0us), 400, At(80ms));
  pace.Begin(kHwInfo, kByteTime, At(1s));
  pace.Received(100);
  // 90 ms in, a quarter there: the other 300 bytes take 52 ms on the line.
  const Clock::time_point look = pace.NextLook(At(1s + 90ms));
  EXPECT_GT(look, At(1s + 90ms + 40ms));
  EXPECT_LT(look, At(1s + 90ms + 52ms));
}

TEST(AnswerPace, RequestsAreLearnedApartAndALengthChangeReplacesTheTimes) {
  AnswerPace pace;
  const AnswerPace::Key status{0x80B0, 1, 5};
  Answer(pace, kHwInfo, At(0us), 400, At(80ms));
  pace.Begin(status, kByteTime, At(1s));
  EXPECT_EQ(pace.NextLook(At(1s)), At(1s));  // never answered
  pace.Begin({0x80, 1, 6}, kByteTime, At(1s));
  EXPECT_EQ(pace.NextLook(At(1s)), At(1s));  // another device type

  // A shorter answer to the same request is what the next one is paced by.
  Answer(pace, kHwInfo, At(2s), 40, At(2s + 18ms));
  pace.Begin(kHwInfo, kByteTime, At(3s));
  const Clock::time_point look = pace.NextLook(At(3s));
  EXPECT_GT(look, At(3s));
  EXPECT_LT(look, At(3s + 7ms));  // the line carries 40 bytes in 6.9 ms
}

TEST(AnswerPace, AnAnswerThatIsNotWholeTeachesNothing) {
  AnswerPace pace;
  pace.Begin(kHwInfo, kByteTime, At(0us));
  pace.Received(400);  // then no answer, or an authorisation request
  pace.Begin(kHwInfo, kByteTime, At(1s));
  EXPECT_EQ(pace.NextLook(At(1s)), At(1s));
}

}  // namespace
}  // namespace qv
