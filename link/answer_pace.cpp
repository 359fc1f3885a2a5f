#include "link/answer_pace.h"

#include <algorithm>

namespace qv {

void AnswerPace::Begin(const Key& key, std::chrono::nanoseconds byteTime, Clock::time_point at) {
  key_ = key;
  byteTime_ = byteTime;
  received_ = 0;
  begin_ = at;
  last_.reset();
  const auto it = std::find_if(learned_.begin(), learned_.end(), [&](const Learned& l) { return l.key == key; });
  if (it != learned_.end()) last_ = *it;
}

void AnswerPace::Received(size_t n) { received_ += n; }

void AnswerPace::Answered(Clock::time_point at) {
  if (received_ == 0) return;
  Learned now{key_, received_, at - begin_};
  // Of answers of the same length the soonest is kept.
  if (last_ && last_->bytes == received_) now.beginToWhole = std::min(now.beginToWhole, last_->beginToWhole);
  learned_.erase(std::remove_if(learned_.begin(), learned_.end(), [&](const Learned& l) { return l.key == key_; }),
                 learned_.end());
  if (learned_.size() >= kRequestsKept) learned_.erase(learned_.begin());
  learned_.push_back(now);
  last_.reset();
}

AnswerPace::Clock::time_point AnswerPace::NextLook(Clock::time_point now) const {
  if (!last_ || received_ >= last_->bytes) return now;
  // The rest cannot come faster than the line carries it, nor, on a line
  // that runs faster than its settings say (a pseudo-terminal), much
  // sooner than an answer came whole before; once that moment has passed,
  // the line's pace alone.
  Clock::time_point end = begin_ + last_->beginToWhole;
  if (byteTime_.count() > 0) {
    const auto rest = std::chrono::duration_cast<Clock::duration>(byteTime_ * (last_->bytes - received_));
    end = end > now ? std::min(end, now + rest) : now + rest;
  }
  if (end <= now) return now;
  const Clock::time_point look = end - kMargin - (end - now) / 8;
  if (look - now >= kShortestSleep) return look;
  // The last bytes: one wake just before they can all be there, not one
  // for each piece the line hands over.
  const Clock::time_point tail = end - kTailMargin;
  return tail - now < kShortestTailSleep ? now : tail;
}

}  // namespace qv
