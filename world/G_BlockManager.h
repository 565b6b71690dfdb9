#pragma once
// Process-wide block service. It holds nothing yet; the registry lives in G_MapData.
#include "core/Singleton.h"

class G_BlockManager : public Singleton<G_BlockManager> {
public:
    G_BlockManager() = default;
};
