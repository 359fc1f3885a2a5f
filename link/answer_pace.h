// How the answers to each request came in on one port before, so that the
// reader sleeps while the controller works and the line carries the answer
// instead of waking for every few bytes of it: it looks at the port again
// shortly before the earliest moment the answer can be whole, takes what
// has arrived in one piece, looks once more just before the last bytes can
// be there, and polls as usual for what is still missing then. Only the
// last byte's moment counts; it is taken no later than by polling alone
// while the answer is as long as the last one to the same request (the
// presence poll and the diagnostics ask the same over and over) and comes
// no sooner than the soonest one did. The first answer to a request is
// polled for.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

class AnswerPace {
 public:
  using Clock = std::chrono::steady_clock;

  // What tells one request's answers apart: the first expected command
  // mask, the number of masks and the controller's device type.
  struct Key {
    uint32_t firstMask = 0;
    int count = 0;
    uint8_t devType = 0;
    bool operator==(const Key& other) const {
      return firstMask == other.firstMask && count == other.count && devType == other.devType;
    }
  };

  // A sleep shorter than this is not worth a wake of its own: the reader polls.
  static constexpr std::chrono::milliseconds kShortestSleep{3};
  // Woken this much (and an eighth of the rest) before the earliest end.
  static constexpr std::chrono::milliseconds kMargin{2};
  // The last bytes, due sooner than that, are looked for this much before
  // the earliest end when that is at least kShortestTailSleep away.
  static constexpr std::chrono::microseconds kTailMargin{500};
  static constexpr std::chrono::microseconds kShortestTailSleep{500};
  static constexpr size_t kRequestsKept = 16;

  // A new answer is read from `at` on: its request, and the time one byte
  // takes on the line (0: not known, the line's pace is not used).
  void Begin(const Key& key, std::chrono::nanoseconds byteTime, Clock::time_point at);
  // n more bytes of the answer were read.
  void Received(size_t n);
  // The answer is whole at `at`: remembered for the next one.
  void Answered(Clock::time_point at);

  // When the reader should look at the port again: `now` when nothing was
  // learned of the request, or the answer is as long already as the last
  // one; else a little before the earliest moment the rest can be there:
  // by the line's pace, and by the soonest an answer of that length came
  // whole from the read's start, whichever is earlier. Never before now.
  Clock::time_point NextLook(Clock::time_point now) const;

 private:
  struct Learned {
    Key key;
    size_t bytes = 0;                // read until the answer was whole
    Clock::duration beginToWhole{};  // the soonest from the read's start to the whole
  };

  std::vector<Learned> learned_;  // the most recent last
  Key key_;
  std::chrono::nanoseconds byteTime_{0};
  std::optional<Learned> last_;  // of the request being read, or none
  size_t received_ = 0;
  Clock::time_point begin_{};
};

}  // namespace qv
