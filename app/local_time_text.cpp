/*
 * Splits a system-clock time into local calendar fields and microseconds in ToLocal; LocalTimeText
 * hands both to Boost, LocalDateText hands the fields alone to strftime.
 */
#include "app/local_time_text.h"

#include <ctime>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace qv {

namespace {

struct LocalTime {
  std::tm fields{};
  long microseconds = 0;
};

LocalTime ToLocal(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<microseconds>(when.time_since_epoch());
  // Floored, not truncated, so the microseconds stay within 0 to 999999 before 1970 too: -0.25
  // seconds becomes second -1 and 750000 microseconds.
  auto wholeSeconds = floor<seconds>(sinceEpoch);
  LocalTime local;
  local.microseconds = static_cast<long>((sinceEpoch - wholeSeconds).count());
  const std::time_t t = static_cast<std::time_t>(wholeSeconds.count());
  localtime_r(&t, &local.fields);
  return local;
}

}  // namespace

std::string LocalTimeText(std::chrono::system_clock::time_point when) {
  const LocalTime local = ToLocal(when);
  // tm counts years from 1900 and months from 0.
  const boost::posix_time::ptime stamp(
      boost::gregorian::date(static_cast<unsigned short>(local.fields.tm_year + 1900),
                             static_cast<unsigned short>(local.fields.tm_mon + 1),
                             static_cast<unsigned short>(local.fields.tm_mday)),
      boost::posix_time::hours(local.fields.tm_hour) + boost::posix_time::minutes(local.fields.tm_min) +
          boost::posix_time::seconds(local.fields.tm_sec) + boost::posix_time::microseconds(local.microseconds));
  return boost::posix_time::to_simple_string(stamp);
}

std::string LocalDateText(std::chrono::system_clock::time_point when, const char* format) {
  const LocalTime local = ToLocal(when);
  char text[64];
  // strftime returns 0 when the text does not fit, which gives an empty string.
  const size_t n = std::strftime(text, sizeof text, format, &local.fields);
  return std::string(text, n);
}

}  // namespace qv
