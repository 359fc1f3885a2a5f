// User names of one ST controller's time events, parameter events,
// parameters and phones. Names never reach the controller.
#pragma once
#include <cstdint>
#include <string>

#include "common/checked_vector.h"

namespace qv {

inline constexpr int kStTimeEventNameCount = 16;
inline constexpr int kStParamEventNameCount = 16;
inline constexpr int kStParamNameCount = 32;
inline constexpr int kStPhoneNameCount = 8;

class StNameItem {
 public:
  StNameItem(std::string name, int isDefault) : isDefault_(isDefault), name_(std::move(name)) {}
  explicit StNameItem(std::string name) : StNameItem(std::move(name), 0) {}

  // The text shown, default or not.
  std::string GetName() const { return name_; }
  // The user's text; empty while the item holds its generated default.
  std::string GetCustomName() const { return isDefault_ ? std::string() : name_; }
  bool IsDefault() const { return isDefault_ != 0; }

 private:
  int isDefault_;
  std::string name_;
};

// Default items carry the 1-based number of the item.
StNameItem MakeDefaultTimeEventName(int index);
StNameItem MakeDefaultParamEventName(int index);
StNameItem MakeDefaultParamName(int index);
StNameItem MakeDefaultPhoneName(int index);

class StNamesList : public CCheckedVector<StNameItem> {
 public:
  void Assign(const StNamesList& other);
};

// Every getter and setter throws CExceptionWrongIndex for an index outside
// its list. A setter given an empty text restores the default name.
class StNamesRecord {
 public:
  StNamesRecord();

  int64_t GetId() const { return id_; }
  void SetId(int64_t id) { id_ = id; }

  std::string GetTimeEventName(int index) const;
  std::string GetParamEventName(int index) const;
  std::string GetParamEventCustomName(int index) const;
  std::string GetParamName(int index) const;
  std::string GetParamCustomName(int index) const;
  std::string GetPhoneCustomName(int index) const;

  void SetTimeEventName(int index, const std::string& text);
  void SetParamEventName(int index, const std::string& text);
  void SetParamName(int index, const std::string& text);
  void SetPhoneName(int index, const std::string& text);

  const StNamesList& TimeEvents() const { return timeEvents_; }
  const StNamesList& ParamEvents() const { return paramEvents_; }
  const StNamesList& Params() const { return params_; }
  const StNamesList& Phones() const { return phones_; }

  // For the trace: the id, a TAB, then the custom name of every time event,
  // parameter event, parameter and phone, each followed by a TAB; then CR LF.
  std::string ToText() const;

 private:
  void SetDefaultNames();

  int64_t id_ = 0;
  StNamesList timeEvents_;
  StNamesList paramEvents_;
  StNamesList params_;
  StNamesList phones_;
};

}  // namespace qv
