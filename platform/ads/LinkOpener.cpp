#include "platform/ads/LinkOpener.h"

#include <cctype>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include "platform/engine/Log.h"

namespace pf {

namespace {

// The prefix must be lower case, as only the text is lowered. The cast matters because tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A refused link may hold anything; keep it to one readable log line.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out) {
        if (c < ' ' || c > '~') c = '?';
    }
    return out;
}

} // namespace

bool IsWebLink(std::string_view url) {
    if (url.size() > 2048) return false;
    for (char c : url) {
        if (c <= ' ' || c > '~') return false;
    }
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    std::string_view host = url.substr(rest);
    host = host.substr(0, host.find_first_of("/?#"));
    return !host.empty();
}

#ifdef __EMSCRIPTEN__
// In the page the browser's sandbox shows no interfaces; the browser itself knows
// whether it is online.
bool AnyNetworkUp() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

// A new tab through the page, which must not be able to reach back into the game's
// (no opener). A blocked pop-up gives no window.
bool OpenWithSystem(const std::string& url) {
    const int opened = EM_ASM_INT(
        {
            var w = window.open(UTF8ToString($0), '_blank');
            if (!w) return 0;
            try { w.opener = null; } catch (e) {}
            return 1;
        },
        url.c_str());
    if (opened) return true;
    Log::Info("ads: the browser did not open " + url + " (a blocked pop-up?)");
    return false;
}
#else
bool AnyNetworkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

bool OpenWithSystem(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("ads: the system could not open " + url + ": " + SDL_GetError());
    return false;
}
#endif

LinkOpener::LinkOpener() : LinkOpener(AnyNetworkUp, OpenWithSystem) {}

LinkOpener::LinkOpener(NetworkCheck network, Opener opener)
    : network_(std::move(network)), opener_(std::move(opener)) {}

LinkOpener::Result LinkOpener::Open(const std::string& url) const {
    if (!IsWebLink(url)) {
        Log::Error("ads: refused to open a link that is not http(s): " + Printable(url));
        return Result::Refused;
    }
    // A missing check counts as no network.
    if (!network_ || !network_()) {
        Log::Info("ads: no network, not opening " + url);
        return Result::NoNetwork;
    }
    Log::Info("ads: open " + url);
    if (!opener_ || !opener_(url)) return Result::Failed;
    return Result::Opened;
}

} // namespace pf
