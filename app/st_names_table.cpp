/*
 * Finds records by id with a linear search; Store replaces a match or appends, so it never adds a
 * second record for an id.
 */
#include "app/st_names_table.h"

namespace qv {

int StNamesTable::IndexOf(int64_t id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetAt(i).GetId() == id) return i;
  return -1;
}

StNamesRecord StNamesTable::FindById(int64_t id) const {
  const int index = IndexOf(id);
  if (index >= 0) return GetAt(index);
  // The fresh record is not added to the table; that takes a Store.
  StNamesRecord fresh;
  fresh.SetId(id);
  return fresh;
}

void StNamesTable::Store(const StNamesRecord& record) {
  const int index = IndexOf(record.GetId());
  if (index >= 0)
    SetAt(index, record);
  else
    Add(record);
}

}  // namespace qv
