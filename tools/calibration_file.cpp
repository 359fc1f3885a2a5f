/*
 * Keeps calibration tables in memory and converts them to and from a text with one header per
 * table and slot=litres lines below it. Load fills tables_ through Parse; the editing methods
 * change tables_ and then call Save, which writes the whole list through Format. A problem noted
 * by Load in loadProblem_ makes Save refuse to write. Only set slots are stored, so Interpolate
 * runs after parsing and after each change to a point.
 */
#include "tools/calibration_file.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/file_io.h"
#include "common/format_std_string.h"
#include "platform/message_box.h"

namespace qv {

using namespace platform;

namespace {

constexpr char kWriteErrorText[] = "Ошибка записи файла на диск.";
constexpr char kHeaderStart[] = "[DLMobj=";

// atoi: leading blanks, a sign and digits; 0 without digits. Saturates
// instead of overflowing.
long long LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The cap of 2^40 lies far above the 32-bit range, so a capped value still fails the callers'
  // range checks, and multiplying it by 10 cannot overflow a long long.
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(value * 10 + (text[i] - '0'), 1LL << 40);
  return negative ? -value : value;
}

// atof in the C locale: leading blanks, then the longest number; 0 without.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // from_chars accepts no leading plus, so it is skipped here. Before a minus it is kept, so "+-5"
  // fails to parse and gives 0 instead of -5.
  if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-') ++i;
  double value = 0;
  // On failure from_chars leaves value untouched, which yields the 0. It ignores the locale and
  // knows only the point, so "3,5" gives 3.
  std::from_chars(text.data() + i, text.data() + text.size(), value);
  return value;
}

// "[DLMobj=" sign and digits "-" digits "]".
std::optional<CTraceData> ParseHeader(std::string_view line) {
  if (line.substr(0, sizeof kHeaderStart - 1) != kHeaderStart || line.back() != ']') return std::nullopt;
  std::string_view rest = line.substr(sizeof kHeaderStart - 1);
  rest.remove_suffix(1);
  size_t i = 0;
  // A minus here belongs to the id, while the one after the digits separates the channel:
  // "[DLMobj=-5-2]" gives id -5 and channel 2.
  if (i < rest.size() && rest[i] == '-') ++i;
  const size_t idDigits = i;
  while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i;
  // Ten digits are enough for any 32-bit number. Ten can still be too large, as in 9999999999, so
  // the range is checked again below.
  if (i == idDigits || i - idDigits > 10 || i >= rest.size() || rest[i] != '-') return std::nullopt;
  const std::string_view idText = rest.substr(0, i);
  const std::string_view channelText = rest.substr(i + 1);
  if (channelText.empty() || channelText.size() > 10) return std::nullopt;
  for (char c : channelText)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const long long id = LeadingInteger(idText);
  const long long channel = LeadingInteger(channelText);
  if (id < INT32_MIN || id > INT32_MAX || channel > INT32_MAX) return std::nullopt;
  return CTraceData(int32_t(id), int32_t(channel));
}

}  // namespace

CTraceFile::CTraceFile(std::string path) : path_(std::move(path)) {}

CTraceFile::~CTraceFile() { Clear(); }

std::vector<CTraceData> CTraceFile::Parse(const std::string& text, bool* tooMany) {
  std::vector<CTraceData> tables;
  bool inTable = false;  // false before the first header and after a bad one
  bool full = false;
  auto takeLine = [&](std::string_view line) {
    if (line.empty()) return;
    if (line.front() == '[' && line.back() == ']') {
      std::optional<CTraceData> header = ParseHeader(line);
      // A malformed header closes the current table, so the points after it are dropped and do not
      // land in the table before.
      inTable = header.has_value();
      if (header && tables.size() == kCalibrationTableLimit)
        full = true;
      else if (header)
        tables.push_back(std::move(*header));
      return;
    }
    const size_t equals = line.find('=');
    if (!inTable || equals == std::string_view::npos) return;
    const long long slot = LeadingInteger(line.substr(0, equals));
    if (slot < 0 || slot >= CTraceData::kSlots) return;
    tables.back().SetValue(int(slot), LeadingNumber(line.substr(equals + 1)));
  };
  size_t start = 0;
  // Runs one step past the end so that a last line without a line break is taken too. CR LF yields
  // an extra empty line, which takeLine skips.
  for (size_t i = 0; i <= text.size() && !full; ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    takeLine(std::string_view(text).substr(start, i - start));
    start = i + 1;
  }
  if (tooMany) *tooMany = full;
  if (full) return {};
  // Done once per table after its last point, as the points may come in any order.
  for (CTraceData& table : tables) table.Interpolate();
  return tables;
}

bool CTraceFile::Load() {
  Clear();
  std::string text;
  const FileReadResult read = ReadFileWithLimit(path_, kCalibrationFileLimit, FileContent::kText, text);
  // A missing file also makes read false but leaves loadProblem_ empty, so a later Save may create
  // it.
  loadProblem_ = read.Unreadable() ? read.reason : std::string();
  if (!read) return false;
  bool tooMany = false;
  tables_ = Parse(text, &tooMany);
  if (tooMany) loadProblem_ = FormatStdString("more than %zu tables", kCalibrationTableLimit);
  return !tooMany;
}

std::string CTraceFile::Format(const std::vector<CTraceData>& tables) {
  std::string text;
  char line[64];
  for (const CTraceData& table : tables) {
    std::snprintf(line, sizeof line, "[DLMobj=%04i-%i]\r\n", int(table.objectId), int(table.channel));
    text += line;
    for (int slot = 0; slot < int(table.isSet.size()); ++slot) {
      if (!table.isSet[slot]) continue;
      std::snprintf(line, sizeof line, "%04i=", slot);
      text += line;
      char number[400];  // the widest finite double in fixed form
      // to_chars writes a point whatever the locale is, and rounds to one decimal: slot 7 with
      // 12.34 litres becomes "0007=12.3".
      const auto r = std::to_chars(number, number + sizeof number, table.litres[slot], std::chars_format::fixed, 1);
      text.append(number, r.ptr);
      text += "\r\n";
    }
  }
  return text;
}

bool CTraceFile::Save() {
  // Writing now would replace a file whose tables were never loaded.
  if (!loadProblem_.empty()) {
    platform::MessageBox(FormatStdString(kCalibrationNotSavedFormat, path_.c_str()), MB_OK | MB_ICONERROR);
    return false;
  }
  if (WriteFileAtomically(path_, Format(tables_), FileAccess::Shared)) return true;
  platform::MessageBox(kWriteErrorText, MB_OK | MB_ICONERROR);
  return false;
}

int CTraceFile::AddTable(int32_t objectId, int32_t channel) {
  for (const CTraceData& table : tables_)
    if (table.objectId == objectId && table.channel == channel) return 1;
  CTraceData table(objectId, channel);
  table.FillIdentity();
  tables_.push_back(std::move(table));
  Save();
  return 0;
}

int CTraceFile::DeleteTable(int index) {
  if (!HasIndex(index)) return 0;
  if (platform::MessageBox(kDeleteTableQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  tables_.erase(tables_.begin() + index);
  Save();
  return 1;
}

int CTraceFile::SetValue(int index, int slot, double litres) {
  // The index is checked before tables_ is accessed, and a refused point returns before anything
  // is interpolated or saved.
  if (!HasIndex(index) || !tables_[index].SetValue(slot, litres)) return 0;
  tables_[index].Interpolate();
  Save();
  return 1;
}

int CTraceFile::DeleteValue(int index, int row) {
  if (!HasIndex(index)) return 0;
  if (platform::MessageBox(kDeleteValueQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  // The row is turned into a slot before the point is cleared, since clearing shifts the later
  // rows.
  if (!tables_[index].ClearValue(SlotOfRow(index, row))) return 0;
  tables_[index].Interpolate();
  Save();
  return 1;
}

int CTraceFile::SlotOfRow(int index, int n) const {
  if (!HasIndex(index) || n < 0) return n;
  int seen = 0;
  const CTraceData& table = tables_[index];
  // seen grows only on set slots. With 0, 512 and 1023 set, n = 1 skips slot 0 and returns 512.
  for (int slot = 0; slot < int(table.isSet.size()); ++slot)
    if (table.isSet[slot] && seen++ == n) return slot;
  return n;
}

void CTraceFile::Clear() {
  for (CTraceData& table : tables_) table.FreeArrays();
  tables_.clear();
}

}  // namespace qv
