// An event a thread waits for in poll() beside other descriptors: Signal
// makes fd() readable until Drain. A spare signal only wakes a wait early.
#pragma once

namespace qv {

class WakeEvent {
 public:
  WakeEvent();
  ~WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  // -1 when no descriptor could be had: waits then end by their time-outs.
  int fd() const { return fd_; }
  void Signal() const;
  void Drain() const;

 private:
  int fd_;
};

}  // namespace qv
