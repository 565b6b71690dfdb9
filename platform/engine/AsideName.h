#pragma once

#include <string>

namespace pf {

// The name a damaged file is moved to so that nothing is written over it:
// "<path>.broken-<local date>-<time>", with "-2", "-3", ... added when an earlier
// one of the same second is there.
std::string AsideName(const std::string& path);

} // namespace pf
