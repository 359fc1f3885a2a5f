// CTraceFile: the calibration tables of every controller and sensor, kept in
// "Calibrate.ini" in the program folder. Every change rewrites the file whole
// and atomically; a failed write is reported and the change stays in memory.
// Used on the calibration dialog's window thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/calibration_table.h"

namespace qv {

inline constexpr char kCalibrationFileName[] = "Calibrate.ini";
inline constexpr char kDeleteTableQuestion[] = "Вы уверены, что хотите удалить выбранную таблицу?";
inline constexpr char kDeleteValueQuestion[] = "Вы уверены, что хотите удалить выбранное значение?";
// A file that could not be read: said when the dialog opens (path, reason),
// and each save is refused (path); the file stays as it is.
inline constexpr char kCalibrationNotReadFormat[] =
    "Не удалось прочитать файл калибровочных таблиц:\r\n%s\r\n(%s)\r\nИзменения не будут записаны в этот файл.";
inline constexpr char kCalibrationNotSavedFormat[] =
    "Файл калибровочных таблиц не записан: его не удалось прочитать.\r\n%s\r\n"
    "Изменения действуют до закрытия окна.";
// A full table takes about 16 KB (1024 point lines, litres below ten
// million), all six channels of a controller about 100 KB: a larger file
// would hold more than 600 controllers' full sets and is not read.
inline constexpr size_t kCalibrationFileLimit = 64u << 20;
// As many full tables as that limit holds: a file of more (short headers
// alone) is not read, as each table takes 12 KB in memory.
inline constexpr size_t kCalibrationTableLimit = kCalibrationFileLimit / (16u << 10);

class CTraceFile {
 public:
  // Keeps the file's full path; reads nothing.
  explicit CTraceFile(std::string path);
  ~CTraceFile();
  CTraceFile(const CTraceFile&) = delete;
  CTraceFile& operator=(const CTraceFile&) = delete;

  // Clears the list and reads the file. Lines end with CR LF, CR or LF;
  // empty lines, lines without "=" and points outside 0..1023 are skipped,
  // so a file edited elsewhere loses no table. False when the file is
  // missing or cannot be read (not a regular file, larger than
  // kCalibrationFileLimit, binary, no permission, a read error).
  bool Load();
  // Why the file, which is there, could not be read by the last Load; empty
  // when it was read or is missing. Such a file is never replaced.
  const std::string& LoadProblem() const { return loadProblem_; }
  // Writes every table; false (after the error box) when the file could not
  // be replaced, which then stays as it was, or was not read (then the box
  // names it and the tables stay in memory).
  bool Save();

  // 1 when that controller and channel have a table already; else adds an
  // identity table, saves and returns 0.
  int AddTable(int32_t objectId, int32_t channel);
  // Asks first; 1 when the table was removed.
  int DeleteTable(int index);
  // 1 when the point was stored (then interpolated and saved).
  int SetValue(int index, int slot, double litres);
  // Asks first; row counts the set slots in ascending order. 1 when removed.
  int DeleteValue(int index, int row);
  // The slot of the n-th set slot of the table; n when there is none.
  int SlotOfRow(int index, int n) const;
  void Clear();

  int Count() const { return int(tables_.size()); }
  const CTraceData& Table(int index) const { return tables_.at(size_t(index)); }
  const std::string& Path() const { return path_; }

  // The file's text for the tables (CR LF lines, a point as decimal sign).
  static std::string Format(const std::vector<CTraceData>& tables);
  // The tables of a file's text, as Load reads them; tooMany (when given) is
  // set, and the reading stops, at a table past kCalibrationTableLimit.
  static std::vector<CTraceData> Parse(const std::string& text, bool* tooMany = nullptr);

 private:
  bool HasIndex(int index) const { return index >= 0 && index < Count(); }

  std::string path_;
  std::string loadProblem_;
  std::vector<CTraceData> tables_;
};

}  // namespace qv
