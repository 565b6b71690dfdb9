/*
 * Runs a shared world on one io_context: a timer steps the world and flushes the host about every
 * 50 ms, a second timer saves it, and Stop winds both down. Serve lends its calling thread to the
 * io_context until the stop has finished. Stop is posted to that context rather than run in place,
 * so it does not cut into a tick. Timings and traffic gathered along the way are logged at the
 * end.
 */
#include "net/HostServer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>

#include "net/HostWorld.h"
#include "net/WsHost.h"
#include "platform/engine/Log.h"
#include "world/G_World.h"

namespace net {

namespace {

// Counts the calling thread's own CPU time, so two readings can be compared only when the same
// thread took them.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// "p50 A ms, p99 B ms, max C ms" of the samples (milliseconds).
std::string Percentiles(std::vector<double> ms) {
    if (ms.empty()) return "no samples";
    std::sort(ms.begin(), ms.end());
    // The index is cut to the last sample: of 100 sorted values p50 reads index 50 and p99 index
    // 99, which is also the maximum.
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
        // A period in which the player count grew and the one right after it stay out of
        // steadyMs_. With counts 2, 3, 3, 3 the second and third are left out.
        const bool join = players > lastPlayers_;
        lastPlayers_ = players;
        frameMs_.push_back(handlingMs);
        cpuMs_.push_back(cpuMs);
        if (!join && !afterJoin_) steadyMs_.push_back(handlingMs);
        afterJoin_ = join;
        playerSeconds_ += double(players) * seconds;
    }

    void Log(const HostTraffic& t) const {
        pf::Log::Info("frame (messages and tick per 50 ms period) " + Percentiles(frameMs_) + " over " +
                      std::to_string(frameMs_.size()) + " periods; with no join " + Percentiles(steadyMs_));
        pf::Log::Info("cpu per 50 ms period " + Percentiles(cpuMs_));
        char text[200];
        // Keeps the division defined when no player was ever there.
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
    // Sixteen hex digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

HostRules Rules(const HostOptions& o, const BlockGrid& grid) {
    HostRules r;
    r.password = o.password;
    r.maxPlayers = size_t(o.maxPlayers);
    r.creatures.seed = o.creatureSeed;
    r.creatures.bossHealth = float(o.bossHealth);
    const glm::vec3 floor = o.bossAt.value_or(G_World::kMapPartCenter - glm::vec3(0.0f, 0.5f, 0.0f));
    // A floor outside the grid leaves bossFloor empty, and the world then has no boss.
    if (grid.contains(int(floor.x), int(floor.y), int(floor.z))) r.creatures.bossFloor = floor;
    return r;
}

HostLimits Limits(const HostOptions& o) {
    HostLimits l;
    l.perAddress = size_t(o.perAddress);
    // With 40 players allowed the limit is at least 56 connections; a larger default stays.
    l.maxConnections = std::max(l.maxConnections, size_t(o.maxPlayers) + 16);  // room for joins and refusals
    return l;
}

} // namespace

struct HostServer::Impl {
    Impl(const HostOptions& o, HostSlotContent content)
        : options(o), slot(o.dataDir, o.slot), header(content.world.header),
          world(std::move(content.world.grid), header.chunkSize, Rules(o, content.world.grid), std::move(content.players), content.spawn),
          host(io, world, Limits(o)), tick(io), autosave(io), work(boost::asio::make_work_guard(io)) {}

    void Tick() {
        const double began = host.Now();
        world.Tick(began);
        host.Flush();
        const double handled = host.traffic().handlingSeconds, cpu = ThreadCpuSeconds(), now = host.Now();
        // The first tick has no earlier reading to subtract, so it is not recorded. Later ones add
        // the growth of handlingSeconds since the last tick to the time this tick took, in
        // milliseconds.
        if (lastTick >= 0)
            figures.Period((handled - lastHandled + now - began) * 1e3, (cpu - lastCpu) * 1e3, world.playerCount(),
                           now - lastTick);
        lastTick = now, lastHandled = handled, lastCpu = cpu;
        // Set after the tick's work, so a tick that takes 5 ms makes the period about 55 ms.
        // Cancelling the timer hands the handler an error, and the chain ends there.
        tick.expires_after(std::chrono::milliseconds(50));
        tick.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) Tick();
        });
    }

    void Autosave() {
        // Zero or less turns autosaving off. Otherwise the timer is set again after each turn,
        // whether or not there was anything to save.
        if (options.autosave <= 0) return;
        autosave.expires_after(std::chrono::seconds(options.autosave));
        autosave.async_wait([this](const boost::system::error_code& ec) {
            if (ec) return;
            if (world.changed()) Save("autosave");
            Autosave();
        });
    }

    bool Save(const char* why) {
        std::string error;
        if (!slot.Save(world.grid(), header, world.Book(), &error)) {
            pf::Log::Error("slot " + std::to_string(options.slot) + " not saved (" + why + "): " + error);
            return false;
        }
        // Reached only when the slot was written, so a failed save does not mark the world as
        // saved.
        world.MarkSaved();
        pf::Log::Info("slot " + std::to_string(options.slot) + " saved (" + why + "), world hash " +
                      Hex(HostWorld::HashCells(world.grid())));
        return true;
    }

    void Stop(const std::string& why) {
        // A second request while the first is winding down would save and close again, so it
        // returns here.
        if (stopping) return;
        stopping = true;
        figures.Log(host.traffic());
        const HostCreatures& c = world.creatures();
        pf::Log::Info("creatures: " + std::to_string(c.spawned()) + " made, " + std::to_string(c.killed()) +
                      " killed by players, " + std::to_string(c.count()) + " about");
        pf::Log::Info("stopping on " + why);
        host.StopAccepting();
        // Saved before CloseAll, so the file shows the world as it was before the players were
        // closed. The result becomes Serve's return value.
        failedSave = !Save("closing");
        world.CloseAll();
        host.Flush();
        tick.cancel();
        autosave.cancel();
        // The players' sockets get a moment to take their farewell, then the host ends.
        tick.expires_after(std::chrono::milliseconds(500));
        // The error code is ignored on purpose: however the wait ends, the loop must stop.
        // io.stop() makes run() return even with sockets still open.
        tick.async_wait([this](const boost::system::error_code&) {
            work.reset();
            io.stop();
        });
    }

    // Members are built in this order and destroyed in reverse. world reads header, and host and
    // the timers use io, with host also using world, so each must stay below what it needs.
    HostOptions options;
    HostSlot slot;
    WorldFileHeader header;
    boost::asio::io_context io;
    HostWorld world;
    WsHost host;
    boost::asio::steady_timer tick, autosave;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work;
    bool failedSave = false, stopping = false;
    HostFigures figures;
    double lastTick = -1, lastHandled = 0, lastCpu = 0;
};

HostServer::HostServer(const HostOptions& options, HostSlotContent content)
    : impl_(std::make_unique<Impl>(options, std::move(content))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
HostServer::~HostServer() = default;

bool HostServer::Listen(std::string* error) {
    if (!impl_->host.Listen(impl_->options.address, uint16_t(impl_->options.port), error)) return false;
    pf::Log::Info("listening on " + impl_->options.address + ":" + std::to_string(impl_->host.port()));
    return true;
}

uint16_t HostServer::port() const { return impl_->host.port(); }

// The first tick runs at once and sets its timer, then run() blocks until Stop's last wait is
// over. False means the closing save failed; a failed autosave does not count.
bool HostServer::Serve() {
    impl_->Tick();
    impl_->Autosave();
    impl_->io.run();
    return !impl_->failedSave;
}

void HostServer::Stop(const std::string& why) {
    // The handler holds a bare pointer to Impl, so the HostServer must outlive it. The reason is
    // copied, so the caller's string may go.
    boost::asio::post(impl_->io, [impl = impl_.get(), why] { impl->Stop(why); });
}

} // namespace net
