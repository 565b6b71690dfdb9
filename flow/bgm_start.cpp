/*
 * Loads the settings first, so music 0 starts at the restored volume.
 */
#include "flow/bgm_start.h"

#include "core/G_GameData.h"
#include "sound/G_SoundManager.h"

void bgm_start::Start() {
    G_GameData::Instance().ConfigData_LoadSave(true);
    if (G_SoundManager* sound = G_SoundManager::Ins()) sound->PlayBGM(0);
}
