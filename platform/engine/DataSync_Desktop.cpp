#include "platform/engine/DataSync.h"

namespace pf {

// A desktop's files last once written: nothing to push, nothing pending.
int DataSync::Flush() { return 0; }
DataSync::Store DataSync::State(int) { return Store::Stored; }
std::string DataSync::LastFailure() { return {}; }

} // namespace pf
