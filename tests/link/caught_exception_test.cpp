// The text a handler traces for what it caught.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "link/caught_exception.h"

namespace qv {
namespace {

std::string TextOfWhatIsThrownBy(const std::function<void()>& thrower) {
  try {
    thrower();
  } catch (...) {
    return CaughtExceptionText();
  }
  return "nothing thrown";
}

TEST(CaughtExceptionText, NamesAStandardExceptionByItsWhatAndAnyOtherAsUnknown) {
  EXPECT_EQ(TextOfWhatIsThrownBy([] { throw std::runtime_error("status block cut short"); }), "status block cut short");
  EXPECT_EQ(TextOfWhatIsThrownBy([] { throw std::bad_alloc(); }), std::bad_alloc().what());
  EXPECT_EQ(TextOfWhatIsThrownBy([] { throw 7; }), "unknown exception");
  // From inside a nested handler, the exception that one handles.
  EXPECT_EQ(TextOfWhatIsThrownBy([] {
              try {
                throw std::logic_error("inner");
              } catch (...) {
                throw std::out_of_range("outer");
              }
            }),
            "outer");
}

}  // namespace
}  // namespace qv
