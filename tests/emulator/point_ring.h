// The emulated controller's ring of report points and the GetPoints page it
// sends: blocks of columns, raw or coded, with their CRC-16.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "emulator/controller_frames.h"
#include "emulator/controller_state.h"
#include "emulator/emulator_config.h"

namespace qv::emu {

class PointRing {
 public:
  explicit PointRing(uint32_t capacity) : capacity_(capacity ? capacity : 1) {}

  // Stores the point at the write position; a full ring loses its oldest unread point.
  void Record(const EmuPoint& point);
  // Up to max points from position from on, as far as the write position.
  std::vector<EmuPoint> Take(uint32_t from, size_t max) const;
  // The host has taken the points before pointer (the main server's read position).
  void Acknowledge(uint32_t pointer);
  // The same for the auxiliary server's read position.
  void AcknowledgeAux(uint32_t pointer);
  // Empties the ring and goes on from position.
  void Restart(uint32_t position);

  uint32_t Capacity() const { return capacity_; }
  uint32_t Read() const { return read_; }
  uint32_t Read2() const { return read2_; }
  uint32_t Write() const { return write_; }
  uint32_t Unread() const { return (write_ + capacity_ - read_) % capacity_; }

 private:
  uint32_t capacity_;
  uint32_t read_ = 0;
  uint32_t read2_ = 0;
  uint32_t write_ = 0;
  std::map<uint32_t, EmuPoint> slots_;
};

// The page layout of a model.
struct PageForm {
  bool v0 = false;          // device type 0: 8-bit field set, 16-bit coding flags, no LLS or card
  bool header32 = false;    // 32-bit position header and From
  bool rawAllowed = false;  // may carry a raw foreign packet instead
  bool counters23 = true;   // counter 2 and 3 columns
  size_t cardWidth = 16;    // 0, 16 or 5
};
PageForm PageFormFor(const EmulatorConfig& config);

// The GetPoints data behind the code byte: header, From, field set and as many
// blocks of the points as fit budget bytes; taken tells how many points went in.
Bytes EncodePointsPage(const PageForm& form, uint32_t header, uint32_t from, uint32_t fieldSet,
                       const std::vector<EmuPoint>& points, PointCoding coding, size_t budget, size_t& taken);

}  // namespace qv::emu
