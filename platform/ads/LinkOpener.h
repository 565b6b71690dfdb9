#pragma once
// Opening a web page from the game (our store page, a house ad's page). Two checks
// stand before the platform's opener: the link must be http(s) — a settings or ads
// file must never get a file:, javascript: or custom-scheme link run — and some
// network must be up, or the opener would only show the player an error page.
//
// Both the network check and the opener are functions, so tests say "network up /
// down" and see what would have been opened. The device's own are AnyNetworkUp()
// and OpenWithSystem() (SDL_OpenURL).
#include <functional>
#include <string>
#include <string_view>

namespace pf {

// "http://" or "https://" (any case), a host, and nothing but printable ASCII
// without spaces, at most 2048 characters.
bool IsWebLink(std::string_view url);

// Some network interface other than loopback is up and running (getifaddrs); in the
// browser, the browser is online.
bool AnyNetworkUp();
// Hands the link to the desktop's or phone's opener (in the browser a new tab
// through window.open, without an opener); false when that failed.
bool OpenWithSystem(const std::string& url);

class LinkOpener {
public:
    using NetworkCheck = std::function<bool()>;
    using Opener = std::function<bool(const std::string&)>;

    enum class Result { Opened, Refused, NoNetwork, Failed };

    // The device's network check and opener.
    LinkOpener();
    LinkOpener(NetworkCheck network, Opener opener);

    // Refuses a link that is not http(s), does nothing without a network, else opens
    // it. Every outcome writes one log line.
    Result Open(const std::string& url) const;

private:
    NetworkCheck network_;
    Opener opener_;
};

} // namespace pf
