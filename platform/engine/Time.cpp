/*
 * Forwards each call to the clock state held by the engine and keeps no copy, so a new time scale
 * shows in the very next read.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace pf {

float Time::deltaTime() { return Engine::Get().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Get().time().timeScale; }
// A negative scale is stored as 0, which pauses game time instead of running it backwards.
void Time::setTimeScale(float scale) { Engine::Get().time().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::time() { return Engine::Get().time().time; }
double Time::unscaledTime() { return Engine::Get().time().unscaledTime; }
float Time::fixedDeltaTime() { return Engine::Get().time().fixedDeltaTime; }
long long Time::frameCount() { return Engine::Get().time().frameCount; }

} // namespace pf
