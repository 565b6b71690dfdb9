/*
 * Checks a join request and words the first problem found, in the order host, port, name,
 * password.
 */
#include "net/play/JoinRequest.h"

#include "net/HostAddress.h"
#include "net/PlayerName.h"
#include "platform/engine/PrintableText.h"

namespace net {

namespace {
constexpr size_t kMaxQuotedBytes = 40;

// Clips before making the text printable, so at most 40 bytes of what was typed are handled.
std::string Quoted(const std::string& text) {
    return "\"" + pf::PrintableText(pf::ClippedText(text, kMaxQuotedBytes)) + "\"";
}
} // namespace

std::string JoinProblem(const JoinRequest& r) {
    if (!IsHostAddress(r.host))
        return "cannot join " + Quoted(r.host) + ": give the host as a name or an address, as in 192.168.1.20:25600";
    if (r.port == 0) return "cannot join " + Quoted(r.host) + ": the port is missing";
    if (!IsPlayerName(r.name))
        return "cannot join as " + Quoted(r.name) + ": a name is 1 to " + std::to_string(kMaxNameBytes) +
               " letters, digits or signs, with no space at either end";
    // The message gives only the limit and, unlike the others, does not quote what was typed.
    if (r.password.size() > kMaxPasswordBytes)
        return "cannot join: the password is longer than " + std::to_string(kMaxPasswordBytes) + " characters";
    return "";
}

} // namespace net
