/*
 * Holds four lists of names and turns them into one line of text. The constructor fills every slot
 * with a numbered default, so the setters only replace existing slots, and an empty text puts the
 * default back. ToText writes the id and then the custom names list by list, each field followed
 * by a tab, and ends the line with CR LF.
 */
#include "common/st_names_record.h"

#include <cinttypes>
#include <cstdio>

namespace qv {

namespace {

// format holds one "%i" for the 1-based number.
StNameItem DefaultItem(const char* format, int index) {
  char text[64];
  // Index 4 with "Телефон #%i" gives "Телефон #5". The longest format has 21 bytes before the
  // number and an int adds at most 11, so 64 bytes are enough.
  std::snprintf(text, sizeof text, format, index + 1);
  return StNameItem(text, 1);
}

void AppendCustomNames(std::string& out, const StNamesList& list) {
  for (int i = 0; i < list.GetCount(); ++i) {
    out += list.GetAt(i).GetCustomName();
    // The tab follows an empty name too, so a field's position depends only on the list sizes.
    out += '\t';
  }
}

// An empty text gives the default item of the list and index.
void SetItem(StNamesList& list, int index, const std::string& text, StNameItem (*makeDefault)(int)) {
  // The default is built from the same index, so a cleared slot gets its own number again.
  list.SetAt(index, text.empty() ? makeDefault(index) : StNameItem(text));
}

}  // namespace

StNameItem MakeDefaultTimeEventName(int index) { return DefaultItem("Состояние В%i", index); }
StNameItem MakeDefaultParamEventName(int index) { return DefaultItem("Состояние П%i", index); }
StNameItem MakeDefaultParamName(int index) { return DefaultItem("Параметр #%i", index); }
StNameItem MakeDefaultPhoneName(int index) { return DefaultItem("Телефон #%i", index); }

void StNamesList::Assign(const StNamesList& other) {
  // Without this test, assigning a list to itself would empty it before the copy.
  if (this == &other) return;
  RemoveAll();
  for (int i = 0; i < other.GetCount(); ++i) Add(other.GetAt(i));
}

StNamesRecord::StNamesRecord() { SetDefaultNames(); }

void StNamesRecord::SetDefaultNames() {
  // These loops append and do not clear, so they need empty lists, as the constructor has them.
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

std::string StNamesRecord::ToText() const {
  char id[32];
  // A 64-bit number takes at most 20 characters with its sign, which fits in 32.
  std::snprintf(id, sizeof id, "%" PRId64, id_);
  std::string out = id;
  out += '\t';
  // The order of these four calls fixes the order of the fields: time events come first here,
  // although SetDefaultNames fills the parameter events first.
  AppendCustomNames(out, timeEvents_);
  AppendCustomNames(out, paramEvents_);
  AppendCustomNames(out, params_);
  AppendCustomNames(out, phones_);
  out += "\r\n";
  return out;
}

}  // namespace qv
