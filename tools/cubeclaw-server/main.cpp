// cubeclaw-server: hosts the world of one save slot for players who join over the
// network, with no window and no display.
//
//   cubeclaw-server --data-dir DIR --slot N --port P [--address A] [--password W |
//                   --password-file F] [--max-players K] [--per-address K] [--autosave SECONDS]
//                   [--seed S] [--boss-health H] [--boss-at X,Y,Z]
//
// The host runs the creatures for every player: the spawner's enemies around each
// player and the boss, which stands on the shrine's iron floor unless --boss-at puts
// its feet elsewhere (a world without the shrine, a test); --boss-health is its health
// (50: ten strikes of the claws). At exit it logs how many creatures it made and how
// many players beat.
//
// Logs "listening on ADDRESS:P" once ready, "player NAME joined" and "player NAME left
// (reason)". At exit it logs its figures: the time each 50 ms tick period took for
// players' messages and the tick (p50/p99, all periods and those with no join), and
// the traffic per player. Saves the slot every --autosave seconds of a changed world (120; 0 = off)
// and on SIGTERM, SIGINT and SIGHUP, then exits 0. Exit 2 for bad arguments, 1 when
// the folder is in use or the slot cannot be read or written.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>

#include "BuildVersion.h"
#include "net/HostServer.h"
#include "net/HostSlot.h"
#include "net/WsHost.h"
#include "platform/engine/FolderLock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

constexpr const char* kUsage =
    "usage: cubeclaw-server --data-dir DIR --slot N --port P [--address A] [--password W | --password-file F] "
    "[--max-players K] [--per-address K] [--autosave SECONDS] [--seed S] [--boss-health H] [--boss-at X,Y,Z]";

struct Options : net::HostOptions {
    Options() { port = -1, perAddress = int(net::HostLimits{}.perAddress); }
    std::optional<uint64_t> seed;
};

// "X,Y,Z": a point inside the world's bounds (checked against the grid later).
bool Point(const std::string& text, glm::vec3* out) {
    float v[3];
    char tail = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f%c", &v[0], &v[1], &v[2], &tail) != 3) return false;
    for (float f : v)
        if (!std::isfinite(f) || std::abs(f) > 4096) return false;
    return *out = glm::vec3(v[0], v[1], v[2]), true;
}

int Fail(int code, const std::string& what) {
    std::fprintf(stderr, "cubeclaw-server: error: %s\n", what.c_str());
    return code;
}

bool Number(const std::string& text, long lo, long hi, long* out) {
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || v < lo || v > hi) return false;
    return *out = v, true;
}

// A password from a file keeps it out of the process list; only its first line counts.
bool ReadPasswordFile(const std::string& path, std::string* password) {
    std::ifstream in(path);
    if (!in) return false;
    std::getline(in, *password);
    return true;
}

std::optional<Options> Parse(int argc, char** argv, std::string* error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        long n = 0;
        glm::vec3 point{0.0f};
        auto need = [&](bool ok, const std::string& what) {
            if (!ok) *error = a + " needs " + what + ", not \"" + v + "\"";
            return ok;
        };
        if (a == "--data-dir" && need(!v.empty(), "a folder")) o.dataDir = v;
        else if (a == "--slot" && need(Number(v, 1, 99, &n), "a slot number 1 to 99")) o.slot = int(n);
        else if (a == "--port" && need(Number(v, 0, 65535, &n), "a port 0 to 65535")) o.port = int(n);
        else if (a == "--address" && need(!v.empty(), "an IP address")) o.address = v;
        else if (a == "--password" && need(true, "")) o.password = v;
        else if (a == "--password-file" && need(ReadPasswordFile(v, &o.password), "a readable file")) {}
        else if (a == "--max-players" && need(Number(v, 1, 64, &n), "a number 1 to 64")) o.maxPlayers = int(n);
        else if (a == "--per-address" && need(Number(v, 1, 64, &n), "a number 1 to 64")) o.perAddress = int(n);
        else if (a == "--autosave" && need(Number(v, 0, 86400, &n), "seconds 0 to 86400")) o.autosave = int(n);
        else if (a == "--seed" && need(Number(v, 0, 0x7fffffffl, &n), "a whole number")) o.seed = uint64_t(n);
        else if (a == "--boss-health" && need(Number(v, 1, 100000, &n), "a number 1 to 100000")) o.bossHealth = int(n);
        else if (a == "--boss-at" && need(Point(v, &point), "a point X,Y,Z")) o.bossAt = point;
        else {
            if (error->empty()) *error = "unknown argument " + a + "; " + kUsage;
            return std::nullopt;
        }
        ++i;
    }
    if (o.dataDir.empty() || o.slot == 0 || o.port < 0) return *error = std::string("missing arguments; ") + kUsage, std::nullopt;
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") return std::printf("%s\n", kUsage), 0;
    if (first == "--version") return std::printf("cubeclaw-server %s\n", CUBECLAW_VERSION_TEXT), 0;
    std::string error;
    std::optional<Options> o = Parse(argc, argv, &error);
    if (!o) return Fail(2, error);
    pf::Log::SetEcho(true);
    pf::Log::SetMaxKept(1000);
    pf::FolderLock lock;
    if (lock.Take(o->dataDir, &error) != pf::FolderLock::Result::Held) return Fail(1, error);
    if (o->seed) pf::Random::Seed(*o->seed);
    o->creatureSeed = uint32_t(o->seed.value_or(1));
    std::optional<net::HostSlotContent> content = net::HostSlot(o->dataDir, o->slot).Load(&error);
    if (!content) return Fail(1, error);
    if (content->generated) pf::Log::Info("slot " + std::to_string(o->slot) + " has no world yet: made a new one");
    net::HostServer server(*o, std::move(*content));
    if (!server.Listen(&error)) return Fail(1, error);
    boost::asio::io_context signalIo;
    boost::asio::signal_set signals(signalIo, SIGINT, SIGTERM, SIGHUP);
    signals.async_wait([&server](const boost::system::error_code& ec, int sig) {
        if (!ec) server.Stop(sig == SIGHUP ? "SIGHUP" : sig == SIGINT ? "SIGINT" : "SIGTERM");
    });
    // The signals are waited for beside the host's own thread of work.
    std::thread signalThread([&signalIo] { signalIo.run(); });
    const bool saved = server.Serve();
    signalIo.stop();
    signalThread.join();
    return saved ? 0 : 1;
}
