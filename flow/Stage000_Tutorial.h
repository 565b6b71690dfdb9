#pragma once
// The tutorial stage: declared for a tutorial that was never built. Nothing creates
// it, and a frame of it does nothing.
#include <cstdint>

#include "flow/StageBase.h"

class Stage000_Tutorial : public StageBase {
public:
    enum class STATE : int32_t {};
};
