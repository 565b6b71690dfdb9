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
#include <vector>

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>

#include "BuildVersion.h"
#include "net/HostSlot.h"
#include "net/HostWorld.h"
#include "net/WsHost.h"
#include "platform/engine/FolderLock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "world/G_World.h"

namespace {

constexpr const char* kUsage =
    "usage: cubeclaw-server --data-dir DIR --slot N --port P [--address A] [--password W | --password-file F] "
    "[--max-players K] [--per-address K] [--autosave SECONDS] [--seed S] [--boss-health H] [--boss-at X,Y,Z]";

struct Options {
    std::string dataDir, address = "0.0.0.0", password;
    int slot = 0, port = -1, maxPlayers = 8, autosave = 120;
    int perAddress = int(net::HostLimits{}.perAddress);  // connections from one address (players behind one router)
    std::optional<uint64_t> seed;
    int bossHealth = 50;
    std::optional<glm::vec3> bossAt;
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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// "p50 A ms, p99 B ms, max C ms" of the samples (milliseconds).
std::string Percentiles(std::vector<double> ms) {
    if (ms.empty()) return "no samples";
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    char text[96];
    std::snprintf(text, sizeof text, "p50 %.2f ms, p99 %.2f ms, max %.2f ms", at(0.50), at(0.99), ms.back());
    return text;
}

// Per tick period: what the host spent on players' messages and its tick, and the CPU
// its thread used in all (the sockets' own work included).
class HostFigures {
public:
    void Period(double handlingMs, double cpuMs, size_t players, double seconds) {
        const bool join = players > lastPlayers_;
        lastPlayers_ = players;
        frameMs_.push_back(handlingMs);
        cpuMs_.push_back(cpuMs);
        if (!join && !afterJoin_) steadyMs_.push_back(handlingMs);
        afterJoin_ = join;
        playerSeconds_ += double(players) * seconds;
    }

    void Log(const net::HostTraffic& t) const {
        pf::Log::Info("frame (messages and tick per 50 ms period) " + Percentiles(frameMs_) + " over " +
                      std::to_string(frameMs_.size()) + " periods; with no join " + Percentiles(steadyMs_));
        pf::Log::Info("cpu per 50 ms period " + Percentiles(cpuMs_));
        char text[200];
        const double ps = std::max(playerSeconds_, 1e-9);
        std::snprintf(text, sizeof text,
                      "traffic per player %.0f B/s down, %.0f B/s up over %.0f player-seconds (%llu messages out, %llu in)",
                      double(t.bytesOut) / ps, double(t.bytesIn) / ps, playerSeconds_,
                      static_cast<unsigned long long>(t.messagesOut), static_cast<unsigned long long>(t.messagesIn));
        pf::Log::Info(text);
    }

private:
    std::vector<double> frameMs_, cpuMs_, steadyMs_;
    size_t lastPlayers_ = 0;
    bool afterJoin_ = false;
    double playerSeconds_ = 0;
};

std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

class Server {
public:
    Server(const Options& o, net::HostSlotContent content)
        : options_(o), slot_(o.dataDir, o.slot), header_(content.world.header),
          world_(std::move(content.world.grid), header_.chunkSize, Rules(o, content.world.grid), std::move(content.players),
                 content.spawn),
          host_(io_, world_, Limits(o)), tick_(io_), autosave_(io_), signals_(io_, SIGINT, SIGTERM, SIGHUP) {}

    int Run() {
        std::string error;
        if (!host_.Listen(options_.address, uint16_t(options_.port), &error)) return Fail(1, error);
        pf::Log::Info("listening on " + options_.address + ":" + std::to_string(host_.port()));
        signals_.async_wait([this](const boost::system::error_code& ec, int sig) {
            if (!ec) Stop(sig);
        });
        Tick();
        Autosave();
        io_.run();
        return failedSave_ ? 1 : 0;
    }

private:
    static net::HostRules Rules(const Options& o, const BlockGrid& grid) {
        net::HostRules r;
        r.password = o.password;
        r.maxPlayers = size_t(o.maxPlayers);
        r.creatures.seed = uint32_t(o.seed.value_or(1));
        r.creatures.bossHealth = float(o.bossHealth);
        // The boss stands on the iron floor of the shrine every new world has.
        const glm::vec3 floor = o.bossAt.value_or(G_World::kMapPartCenter - glm::vec3(0.0f, 0.5f, 0.0f));
        if (grid.contains(int(floor.x), int(floor.y), int(floor.z))) r.creatures.bossFloor = floor;
        return r;
    }

    static net::HostLimits Limits(const Options& o) {
        net::HostLimits l;
        l.perAddress = size_t(o.perAddress);
        l.maxConnections = std::max(l.maxConnections, size_t(o.maxPlayers) + 16);  // room for joins and refusals
        return l;
    }

    void Tick() {
        const double began = host_.Now();
        world_.Tick(began);
        host_.Flush();
        const double handled = host_.traffic().handlingSeconds, cpu = ThreadCpuSeconds(), now = host_.Now();
        if (lastTick_ >= 0)
            figures_.Period((handled - lastHandled_ + now - began) * 1e3, (cpu - lastCpu_) * 1e3, world_.playerCount(),
                            now - lastTick_);
        lastTick_ = now, lastHandled_ = handled, lastCpu_ = cpu;
        tick_.expires_after(std::chrono::milliseconds(50));
        tick_.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) Tick();
        });
    }

    void Autosave() {
        if (options_.autosave <= 0) return;
        autosave_.expires_after(std::chrono::seconds(options_.autosave));
        autosave_.async_wait([this](const boost::system::error_code& ec) {
            if (ec) return;
            if (world_.changed()) Save("autosave");
            Autosave();
        });
    }

    bool Save(const char* why) {
        std::string error;
        if (!slot_.Save(world_.grid(), header_, world_.Book(), &error)) {
            pf::Log::Error("slot " + std::to_string(options_.slot) + " not saved (" + why + "): " + error);
            return false;
        }
        world_.MarkSaved();
        pf::Log::Info("slot " + std::to_string(options_.slot) + " saved (" + why + "), world hash " +
                      Hex(net::HostWorld::HashCells(world_.grid())));
        return true;
    }

    void Stop(int sig) {
        figures_.Log(host_.traffic());
        const net::HostCreatures& c = world_.creatures();
        pf::Log::Info("creatures: " + std::to_string(c.spawned()) + " made, " + std::to_string(c.killed()) +
                      " killed by players, " + std::to_string(c.count()) + " about");
        pf::Log::Info(std::string("stopping on ") + (sig == SIGHUP ? "SIGHUP" : sig == SIGINT ? "SIGINT" : "SIGTERM"));
        host_.StopAccepting();
        failedSave_ = !Save("closing");
        world_.CloseAll();
        host_.Flush();
        tick_.cancel();
        autosave_.cancel();
        // The players' sockets get a moment to take their farewell, then the host ends.
        tick_.expires_after(std::chrono::milliseconds(500));
        tick_.async_wait([this](const boost::system::error_code&) { io_.stop(); });
    }

    Options options_;
    net::HostSlot slot_;
    WorldFileHeader header_;
    boost::asio::io_context io_;
    net::HostWorld world_;
    net::WsHost host_;
    boost::asio::steady_timer tick_, autosave_;
    boost::asio::signal_set signals_;
    bool failedSave_ = false;
    HostFigures figures_;
    double lastTick_ = -1, lastHandled_ = 0, lastCpu_ = 0;
};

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
    std::optional<net::HostSlotContent> content = net::HostSlot(o->dataDir, o->slot).Load(&error);
    if (!content) return Fail(1, error);
    if (content->generated) pf::Log::Info("slot " + std::to_string(o->slot) + " has no world yet: made a new one");
    Server server(*o, std::move(*content));
    return server.Run();
}
