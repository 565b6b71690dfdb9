#pragma once
// Fits the box that walls the world in to the world's size: its shape (an authored
// 128-unit box scaled per axis) and its texture tiling ("_Scale").
#include "platform/engine/ComponentT.h"

class EndWallBoxSetting : public pf::ComponentT<EndWallBoxSetting> {
public:
    // Fitted once the scene has started, when the world's size is settled.
    void Start() override {
        SettingWallBoxScale();
        SettingWallBoxTexUV();
    }
    void SettingWallBoxScale();
    void SettingWallBoxTexUV();

private:
    float _boxWH = 128.0f;
    float _baseOne = 0.0078125f;
};
