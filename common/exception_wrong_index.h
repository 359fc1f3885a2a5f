// Thrown by value for an index outside a checked container.
#pragma once

namespace qv {

struct CExceptionWrongIndex {};

}  // namespace qv
