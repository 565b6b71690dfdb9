#pragma once
// Holds the item atlas that the scene assigns; the renderer fills it in.
#include <memory>

#include "core/SingletonComponent.h"

namespace pf {
class Texture;
}

class G_ItemManager : public SingletonComponent<G_ItemManager> {
public:
    std::shared_ptr<pf::Texture> _ItemTexture;
};
