/*
 * Creates a Stage001 at start and forwards each Update to it.
 */
#include "flow/GameMain.h"

#include "flow/Stage001.h"

void GameMain::Start() {
    Instance = this;
    _stage = std::make_unique<Stage001>();
    _stage->_parentComponent = this;
}

void GameMain::Update() {
    if (_stage) _stage->MainUpdate();
}
