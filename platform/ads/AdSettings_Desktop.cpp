/*
 * Maps the platform name that SDL reports to a store; names other than Android and iOS give Other.
 */
#include "platform/ads/AdSettings.h"

#include <SDL_platform.h>

#include <string_view>

namespace pf {

StorePlatform ThisStorePlatform() {
    const std::string_view name = SDL_GetPlatform();
    if (name == "Android") return StorePlatform::Android;
    if (name == "iOS") return StorePlatform::Ios;
    return StorePlatform::Other;
}

} // namespace pf
