/*
 * Notes the engine's unscaled time when an advert appears and measures presses against it: one
 * after 0.3 s is refused and logged, one after 0.5 s counts.
 */
#include "platform/ads/AdInputGrace.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace pf {

namespace {
double Now() {
    return Engine::Exists() ? Engine::Get().time().unscaledTime : 0.0;
}
} // namespace

void AdInputGrace::Shown() { shownAt_ = Now(); }

bool AdInputGrace::Accepts(const std::string& what) const {
    if (Now() - shownAt_ >= kSeconds) return true;
    Log::Info("ads: " + what + ": ignored, the advert has only just appeared");
    return false;
}

} // namespace pf
