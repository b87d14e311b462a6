#pragma once

#include "platform/Types.h"

#include <ostream>

/// Rectangles in failure messages as (left, top, right, bottom).
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
