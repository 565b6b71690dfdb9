/*
 * Turns the command line into a Flags value or a reason for refusing it. Parse walks the arguments
 * once, checking each value as it comes, and only afterwards compares options with each other and
 * fills in the defaults that depend on several of them. Options may therefore stand in any order,
 * and one given twice takes its last value.
 */
#include "app/Flags.h"

#include <charconv>
#include <fstream>

#include "app/FrameJitter.h"
#include "core/HostAddress.h"
#include "flow/config/ViewSettings.h"
#include "net/HostAddress.h"

namespace {
// The whole string has to be the number: "12x" stops at the x and fails, as do an empty string, a
// leading blank or plus sign, and a value too large for T. A failed call may still have written to
// *out, as "12x" leaves 12 there, so callers must not use it then.
template <class T>
bool Number(const std::string& s, T* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && p == end;
}
// SEED or SEED:SHARE.
bool Jitter(const std::string& s, JitterFlag* out) {
    // "7" keeps the default share set below, "7:0.1" replaces it, and "7:" fails because the empty
    // rest is no number.
    const size_t colon = s.find(':');
    out->hitchShare = FrameJitter::kDefaultHitchShare;
    if (!Number(s.substr(0, colon), &out->seed)) return false;
    if (colon == std::string::npos) return true;
    // from_chars also accepts "nan", which fails both comparisons and is refused; a test written
    // as "not below 0 and not above 1" would let it through.
    return Number(s.substr(colon + 1), &out->hitchShare) && out->hitchShare >= 0.0f && out->hitchShare <= 1.0f;
}
// HOST:PORT with a port of 1..65535 (what the host part may hold is the join's check).
bool HostPort(const std::string& s, JoinFlag* out) {
    uint16_t port = 0;
    if (!SplitHostPort(s, &out->host, &port)) return false;
    out->port = port;
    return true;
}
// A password from a file keeps it out of the process list; only its first line counts.
bool PasswordFile(const std::string& path, std::string* out) {
    std::ifstream in(path);
    if (!in || !std::getline(in, *out)) return false;
    // getline removes only the line feed, so a file with CRLF line ends would otherwise leave a
    // '\r' at the end of the password.
    if (!out->empty() && out->back() == '\r') out->pop_back();
    return !out->empty();
}
} // namespace

// The limits and defaults are typed into this text by hand, so a change to them in the code has to
// be repeated here. It also holds a bare percent sign: print it as data, not as a printf format.
const char* Flags::Usage() {
    return "usage: cubeclaw [options]\n"
           "  --headless          render offscreen (no window; software GL)\n"
           "  --fixed-dt S        every frame advances game time by S seconds (times the time scale)\n"
           "  --jitter SEED[:SHARE]  uneven fixed steps, seeded: each frame the step (1/60 s unless\n"
           "                      --fixed-dt) give or take 15 %, and a SHARE of frames (0.02 unless\n"
           "                      given) a hitch of 0.25 s\n"
           "  --seed N            seed the shared random generator\n"
           "  --data-dir DIR      keep saves and settings in DIR\n"
           "  --scene NAME        start in the named scene\n"
           "  --script FILE       run an automation script\n"
           "  --join HOST:PORT    play in the world of the host there (with --name NAME, and\n"
           "                      --password W when the host asks for one)\n"
           "  --name NAME         the player's name on the host\n"
           "  --password W        the host's password (--password-file F: the first line of F,\n"
           "                      out of the process list)\n"
           "  --touch             use the on-screen touch controls\n"
           "  --bench-frames N    run N frames once the world has settled, print frame figures, exit\n"
           "                      (seed 1 and a 1/60 s step unless --seed / --fixed-dt say otherwise)\n"
           "  --view N            show the world N units far (16..192) for this run, leaving the stored\n"
           "                      setting as it is\n"
           "  --soak SECONDS      random play in the play scene for SECONDS of simulated time (fixed dt,\n"
           "                      0.02 unless given), print memory each minute; exit 1 if it keeps growing\n"
           "  --width W --height H  window size (default 1280 x 720)\n"
           "  --help, --version   print this help, or the version, and exit\n";
}

std::optional<Flags> Flags::Parse(const std::vector<std::string>& args, std::string* error) {
    Flags f;
    // Kept apart from f because --name and --password may come before --join; it is copied into f
    // once the walk shows that they belong together.
    JoinFlag join;
    auto value = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            *error = name + " needs a value";
            return nullptr;
        }
        // Moves the caller's index on, so the loop does not read the value as an option. The value
        // is taken as it stands, even with dashes in front: "--name --touch" names the player
        // "--touch" and leaves touch off.
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        bool ok = true;
        // --help and --version only set a flag here and do not end the walk, so a bad option after
        // them still makes Parse fail.
        if (a == "--headless") f.headless = true;
        else if (a == "--touch") f.touch = true;
        else if (a == "--help" || a == "-h") f.help = true;
        else if (a == "--version") f.version = true;
        else if (a == "--fixed-dt") ok = (v = value(i, a)) && Number(*v, &f.fixedDt) && f.fixedDt > 0.0f && f.fixedDt <= 1.0f;
        else if (a == "--jitter") {
            JitterFlag j;
            ok = (v = value(i, a)) && Jitter(*v, &j);
            if (ok) f.jitter = j;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            ok = (v = value(i, a)) && Number(*v, &s);
            if (ok) f.seed = s;
        } else if (a == "--data-dir") ok = (v = value(i, a)) && !(f.dataDir = *v).empty();
        else if (a == "--scene") ok = (v = value(i, a)) && !(f.scene = *v).empty();
        else if (a == "--script") ok = (v = value(i, a)) && !(f.script = *v).empty();
        else if (a == "--join") ok = (v = value(i, a)) && HostPort(*v, &join);
        else if (a == "--name") ok = (v = value(i, a)) && !(join.name = *v).empty();
        else if (a == "--password") ok = (v = value(i, a)) && !(join.password = *v).empty();
        else if (a == "--password-file") ok = (v = value(i, a)) && PasswordFile(*v, &join.password);
        else if (a == "--bench-frames") ok = (v = value(i, a)) && Number(*v, &f.benchFrames) && f.benchFrames > 0;
        else if (a == "--view")
            ok = (v = value(i, a)) && Number(*v, &f.view) && f.view >= ViewSettings::kMinDistance &&
                 f.view <= ViewSettings::kMaxDistance;
        else if (a == "--soak") ok = (v = value(i, a)) && Number(*v, &f.soakSeconds) && f.soakSeconds > 0.0 && f.soakSeconds <= 1e6;
        else if (a == "--width") ok = (v = value(i, a)) && Number(*v, &f.width) && f.width >= 64 && f.width <= 16384;
        else if (a == "--height") ok = (v = value(i, a)) && Number(*v, &f.height) && f.height >= 64 && f.height <= 16384;
        else {
            *error = "unknown option " + a;
            return std::nullopt;
        }
        if (!ok) {
            // A missing value has already left its own reason, which this must not overwrite. For
            // the same reason the caller has to pass in an empty string, or an old text would
            // stand in for this one.
            if (error->empty()) *error = "bad value for " + a + (v ? ": " + *v : "");
            return std::nullopt;
        }
    }
    // An empty host is the sign that no --join was given.
    if (!join.host.empty()) {
        // The comma operator stores the reason first and then returns the empty result.
        if (join.name.empty()) return *error = "--join needs --name NAME", std::nullopt;
        f.join = join;
    } else if (!join.name.empty() || !join.password.empty()) {
        return *error = "--name and --password go with --join HOST:PORT", std::nullopt;
    }
    // Their figures count frames of one fixed step.
    if (f.jitter && (f.soakSeconds > 0.0 || f.benchFrames > 0)) {
        *error = "--jitter cannot be combined with --soak or --bench-frames";
        return std::nullopt;
    }
    // A step of 0 can only mean that --fixed-dt was not given, since the walk refuses 0 as a
    // value.
    if (f.jitter && f.fixedDt == 0.0f) f.fixedDt = FrameJitter::kDefaultStep;
    // A soak is meant to be reproducible: without a step of its own it takes 0.02 s.
    if (f.soakSeconds > 0.0 && f.fixedDt == 0.0f) f.fixedDt = 0.02f;
    // So is a frame benchmark: the same world (trees included), the same steps of
    // the player and the enemies, so runs compare frame for frame.
    if (f.benchFrames > 0) {
        // Tests whether a seed was given, not its value, so "--seed 0" is kept.
        if (!f.seed) f.seed = kBenchSeed;
        // Comes after the soak's default, so --soak together with --bench-frames and no --fixed-dt
        // runs at 0.02 s, not 1/60 s.
        if (f.fixedDt == 0.0f) f.fixedDt = kBenchStep;
    }
    return f;
}
