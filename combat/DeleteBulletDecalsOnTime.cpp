/*
 * Expires a bullet hole through a single routine, launched on start, that sleeps once and then
 * cleans up.
 */
#include "combat/DeleteBulletDecalsOnTime.h"

#include "platform/engine/Log.h"
#include "platform/fps/FPDecalManager.h"
#include "platform/fps/FPUtility.h"

void DeleteBulletDecalsOnTime::Start() { StartRoutine(DeleteBulletDecal()); }

pf::Routine DeleteBulletDecalsOnTime::DeleteBulletDecal() {
    co_await pf::WaitForSeconds{_DeleteTime};
    pf::GameObject* self = gameObject();
    if (!pf::FPDecalManager::Remove(self)) pf::Log::Error("絶対とおらないあはず");
    // Reached even when the removal failed, so an unlisted hole still goes.
    pf::FPUtility::Destroy(self);
}
