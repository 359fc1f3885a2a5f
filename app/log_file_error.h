// Raised when a line cannot be written to the log file.
#pragma once

namespace qv::LogFileError {

struct LogFileErrorWrite {};

}  // namespace qv::LogFileError
