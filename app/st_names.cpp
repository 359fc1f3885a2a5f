/*
 * Keeps four lists of ST names, each item being either a given text or a numbered Russian default.
 * A new record fills every list with defaults; the setters then replace one item at a time, and an
 * empty text brings the default of that index back. The getters take a zero-based index and read
 * either the item's name or its custom name.
 */
#include "app/st_names.h"

#include "app/format_std_string.h"

namespace qv {

namespace {

// Indexes count from 0 and the shown numbers from 1, so index 0 of the time events reads
// "Состояние В1".
StNameItem DefaultItem(const char* format, int index) { return StNameItem(FormatStdString(format, index + 1), 1); }

// An empty text gives the default item of the list and index.
void SetItem(StNamesList& list, int index, const std::string& text, StNameItem (*makeDefault)(int)) {
  list.SetAt(index, text.empty() ? makeDefault(index) : StNameItem(text));
}

}  // namespace

StNameItem MakeDefaultTimeEventName(int index) { return DefaultItem("Состояние В%i", index); }
StNameItem MakeDefaultParamEventName(int index) { return DefaultItem("Состояние П%i", index); }
StNameItem MakeDefaultParamName(int index) { return DefaultItem("Параметр #%i", index); }
StNameItem MakeDefaultPhoneName(int index) { return DefaultItem("Телефон #%i", index); }

void StNamesList::Assign(const StNamesList& other) {
  // Without this test RemoveAll would empty the very list about to be copied.
  if (this == &other) return;
  RemoveAll();
  for (int i = 0; i < other.GetCount(); ++i) Add(other.GetAt(i));
}

StNamesRecord::StNamesRecord() { SetDefaultNames(); }

void StNamesRecord::SetDefaultNames() {
  // Add appends, so the lists must be empty here, as they are in the constructor; each item then
  // lands at the index its default number was made from.
  for (int i = 0; i < kStParamEventNameCount; ++i) paramEvents_.Add(MakeDefaultParamEventName(i));
  for (int i = 0; i < kStTimeEventNameCount; ++i) timeEvents_.Add(MakeDefaultTimeEventName(i));
  for (int i = 0; i < kStParamNameCount; ++i) params_.Add(MakeDefaultParamName(i));
  for (int i = 0; i < kStPhoneNameCount; ++i) phones_.Add(MakeDefaultPhoneName(i));
}

std::string StNamesRecord::GetTimeEventName(int index) const { return timeEvents_.GetAt(index).GetName(); }
std::string StNamesRecord::GetParamEventName(int index) const { return paramEvents_.GetAt(index).GetName(); }
std::string StNamesRecord::GetParamEventCustomName(int index) const {
  return paramEvents_.GetAt(index).GetCustomName();
}
std::string StNamesRecord::GetParamName(int index) const { return params_.GetAt(index).GetName(); }
std::string StNamesRecord::GetParamCustomName(int index) const { return params_.GetAt(index).GetCustomName(); }
std::string StNamesRecord::GetPhoneCustomName(int index) const { return phones_.GetAt(index).GetCustomName(); }

void StNamesRecord::SetTimeEventName(int index, const std::string& text) {
  SetItem(timeEvents_, index, text, MakeDefaultTimeEventName);
}
void StNamesRecord::SetParamEventName(int index, const std::string& text) {
  SetItem(paramEvents_, index, text, MakeDefaultParamEventName);
}
void StNamesRecord::SetParamName(int index, const std::string& text) {
  SetItem(params_, index, text, MakeDefaultParamName);
}
void StNamesRecord::SetPhoneName(int index, const std::string& text) {
  SetItem(phones_, index, text, MakeDefaultPhoneName);
}

}  // namespace qv
