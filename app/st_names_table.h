// The ST names of every controller seen during the run, one record per id,
// in memory only. No lock: use it from one thread at a time.
#pragma once
#include <cstdint>

#include "common/checked_vector.h"
#include "common/st_names_record.h"

namespace qv {

class StNamesTable : public CCheckedVector<StNamesRecord> {
 public:
  // A copy of the record of the id, or default names carrying the id.
  StNamesRecord FindById(int64_t id) const;
  // Replaces the record of the same id, or appends it.
  void Store(const StNamesRecord& record);

 private:
  int IndexOf(int64_t id) const;
};

}  // namespace qv
