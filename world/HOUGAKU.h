#pragma once
// The six faces of a cell, named by the direction the face looks out to.
#include <cstdint>

enum class HOUGAKU : int32_t {
    Top = 0,     // +y
    Bottom = 1,  // -y
    North = 2,   // +z
    East = 3,    // +x
    West = 4,    // -x
    South = 5,   // -z
};
