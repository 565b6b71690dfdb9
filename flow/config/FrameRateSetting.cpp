/*
 * Reads, steps, names and hands on the frame cap; the list of choices decides both which stored
 * values are accepted and the order in which Next walks.
 */
#include "flow/config/FrameRateSetting.h"

#include <algorithm>
#include <iterator>

#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"

FrameRateSetting FrameRateSetting::Load(pf::KeyValueStore& store) {
    const int stored = store.GetInt(kKey, 0);
    const bool known = std::find(std::begin(kChoices), std::end(kChoices), stored) != std::end(kChoices);
    // A stored 45, say, is not in the list and so reads as 0.
    return {known ? stored : 0};
}

void FrameRateSetting::Save(pf::KeyValueStore& store) const { store.SetInt(kKey, cap); }

void FrameRateSetting::ApplyTo(pf::Window& window) const { window.SetFrameRateCap(cap); }

void FrameRateSetting::ApplyToLive() const {
    if (pf::RenderSystem* render = pf::RenderSystem::Current()) ApplyTo(render->window());
}

FrameRateSetting FrameRateSetting::Next() const {
    const int* at = std::find(std::begin(kChoices), std::end(kChoices), cap);
    // Tested before at[1] is read: the last choice, -1, and a cap outside the list both lead back
    // to 0, while 60 goes on to 120.
    if (at == std::end(kChoices) || at + 1 == std::end(kChoices)) return {kChoices[0]};
    return {at[1]};
}

std::string FrameRateSetting::Text() const {
    if (cap == 0) return "Vsync";
    if (cap < 0) return "Unlimited";
    return std::to_string(cap) + " fps";
}
