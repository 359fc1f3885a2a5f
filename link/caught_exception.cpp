/*
 * Rethrows the exception being handled to sort it by type; with none, the bare throw ends the
 * program.
 */
#include "link/caught_exception.h"

#include <exception>

namespace qv {

const char* CaughtExceptionText() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace qv
