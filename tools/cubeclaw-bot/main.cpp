// cubeclaw-bot: a player with no window who joins a host and plays by itself: walks
// the ground, strikes cells until they break and places stone, from a seed, so a load
// run can be replayed. At the end it stops editing, waits for the host's last answers
// and prints "cells HASH" (its copy of the world), which must equal the host's.
//
//   cubeclaw-bot --join HOST:P --name NAME [--password W] [--seed S] [--seconds T]
//                [--reconnect] [--watch] [--hunt enemy|boss]
//
// An enemy of the host's within 8 units draws the bot, and one within the claws' reach
// takes the strike in place of a cell.
// --hunt: the bot goes after the nearest enemy (or the boss) at a run and strikes it
// until it is beaten, and tells of each creature it sees come, die and kill
// ("saw ID", "died ID", "killed ID"); a watcher tells of them too.
//
// --reconnect: a lost connection is no end: the bot joins again under the same name
// and takes the world afresh from the welcome, until its time is up. --watch: joins
// and only looks, counting every edit the host confirms to anyone.
//
// Besides "start", "end" and "cells" it prints its figures, one a line: "ready MS"
// (from connecting to the whole world in), "edits N" (its own edits the host
// confirmed), "seen N" (edits by others the host told it of), "unsure N" (edits in
// flight when a connection was lost), "rejoins N", "traffic DOWN UP" (bytes a second
// in play, WebSocket frames), "silence MS AT" (the longest wait for the host, and the
// wall-clock second it ended), "resynced AT" (when the host answered the first edit
// after that wait, so everything before it had arrived both ways), "edit-rtt MS",
// "kills N" (creatures its own hits beat, as the host answered), "kills-unsure N"
// (hits in flight when a connection was lost), "kills-seen N" (creatures beaten by
// anyone that the host told it of).
//
// While the host is silent the bot sends nothing and a lost connection is tried again
// after growing waits, by the rule the game's own player keeps (net/Rejoin.h).
//
// Exit 0 after the run, 3 when the host refused the player or the connection failed,
// 2 for bad arguments.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <glm/geometric.hpp>

#include "core/HostAddress.h"
#include "net/ClientWorld.h"
#include "net/HostAddress.h"
#include "net/HostWorld.h"
#include "net/NetLink.h"
#include "net/Rejoin.h"
#include "net/WsClient.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string host, name, password;
    uint16_t port = 0;
    uint32_t seed = 1;
    double seconds = 10;
    bool reconnect = false, watch = false;
    std::optional<net::CreatureKind> hunt;
};

constexpr const char* kUsage =
    "usage: cubeclaw-bot --join HOST:P --name NAME [--password W] [--seed S] [--seconds T] [--reconnect] [--watch] "
    "[--hunt enemy|boss]";
constexpr double kSettleSeconds = 2.5;   // for the host's last answers
constexpr double kGiveUpSeconds = 30;    // past the end, to get back in and settle
constexpr float kClawReach = 2.0f;       // from the eyes, as the claws' sweep reaches
constexpr float kEyeHeight = 0.8f;
constexpr float kRunStep = 0.4f;         // a hunter's step: 8 units a second
constexpr float kWalkStep = 0.15f;       // any bot's: 3 units a second
constexpr float kNoticeDistance = 8.0f;  // an enemy this close draws any bot

int Fail(int code, const std::string& what) {
    std::fprintf(stderr, "cubeclaw-bot: %s\n", what.c_str());
    return code;
}

std::optional<Options> Parse(int argc, char** argv, std::string* error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--reconnect") {
            o.reconnect = true;
            continue;
        }
        if (a == "--watch") {
            o.watch = true;
            continue;
        }
        if (i + 1 >= argc) return *error = kUsage, std::nullopt;
        const std::string v = argv[++i];
        try {
            if (a == "--join") {
                if (!SplitHostPort(v, &o.host, &o.port)) return *error = "--join needs HOST:PORT", std::nullopt;
            } else if (a == "--name") o.name = v;
            else if (a == "--password") o.password = v;
            else if (a == "--seed") o.seed = uint32_t(std::stoul(v));
            else if (a == "--seconds") o.seconds = std::stod(v);
            else if (a == "--hunt" && (v == "enemy" || v == "boss"))
                o.hunt = v == "boss" ? net::CreatureKind::Boss : net::CreatureKind::Enemy;
            else return *error = "unknown argument " + a, std::nullopt;
        } catch (const std::exception&) {
            return *error = a + " needs a number, not \"" + v + "\"", std::nullopt;
        }
    }
    if (o.host.empty() || o.name.empty()) return *error = kUsage, std::nullopt;
    return o;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

class Bot {
public:
    explicit Bot(const Options& o) : o_(o), rng_(o.seed), stepTimer_(io_), retryTimer_(io_), endTimer_(io_) {}

    int Run() {
        Connect();
        io_.run();
        return code_;
    }

private:
    struct PendingPlace {
        glm::ivec3 cell;
        Clock::time_point sent;
        bool taken = false;  // not air when sent, or another player's edit reached it first
    };

    // One connection and the world as it came over it.
    struct Session {
        std::unique_ptr<net::WsClient> client;
        net::ClientWorld world;
        std::map<uint32_t, PendingPlace> places;
        uint32_t strikesInFlight = 0;  // since the last answer: an unknown number broke a cell
        uint32_t hitsInFlight = 0;     // since the last answer to a hit
        Clock::time_point connectedAt, lastHeard;
        bool ready = false;
    };

    double Since(Clock::time_point t) const { return std::chrono::duration<double>(Clock::now() - t).count(); }
    double Elapsed() const { return started_ ? Since(start_) : 0; }

    void Connect() {
        s_ = std::make_unique<Session>();
        seq_ = 0, resyncFrom_ = 0;  // a new connection numbers its messages afresh
        s_->client = std::make_unique<net::WsClient>(io_);
        s_->connectedAt = Clock::now();
        Session* s = s_.get();
        s->client->Connect(
            o_.host, o_.port, [this, s] { Send(*s, net::Hello{net::kProtocolVersion, o_.name, o_.password}); },
            [this, s](std::span<const uint8_t> b) { OnMessage(*s, b); },
            [this, s](const std::string& why) { OnClosed(*s, why); });
    }

    void Send(Session& s, const net::Message& m) {
        std::vector<uint8_t> bytes = net::Encode(m);
        if (counting_) bytesUp_ += net::WsFrameBytes(bytes.size(), true);
        s.client->Send(std::move(bytes));
    }

    void OnMessage(Session& s, std::span<const uint8_t> bytes) {
        if (&s != s_.get()) return;
        if (counting_) bytesDown_ += net::WsFrameBytes(bytes.size(), false);
        NoteHeard(s);
        std::string why;
        std::optional<net::Message> m = net::Decode(bytes, &why);
        if (!m || !s.world.Apply(*m, &why)) return Leave(3, "the host sent " + why);
        if (s.world.refused()) return Leave(3, "refused: " + s.world.refused()->text);
        if (const net::Cell* c = std::get_if<net::Cell>(&*m); c && s.ready) OnCell(s, *c);
        OnCreature(s, *m);
        if (s.world.correction) pos_ = *s.world.correction, s.world.correction.reset();
        if (s.world.ready() && !s.ready) OnReady(s);
    }

    void NoteHeard(Session& s) {
        const Clock::time_point now = Clock::now();
        if (s.ready && started_ && !done_) {
            const double gap = std::chrono::duration<double>(now - s.lastHeard).count();
            if (gap > longestSilence_) {
                longestSilence_ = gap, silenceEnded_ = WallSeconds();
                resyncFrom_ = seq_ + 1, resynced_ = 0;
                if (gap > 1.0) probe_ = true;
            }
        }
        s.lastHeard = now;
    }

    void OnCell(Session& s, const net::Cell& c) {
        const glm::ivec3 at{c.x, c.y, c.z};
        if (c.byPlayer != s.world.welcome().playerId) {
            ++seen_;
            for (auto& [seq, p] : s.places)
                if (p.cell == at) p.taken = true;
            return;
        }
        if (resynced_ == 0 && resyncFrom_ != 0 && c.seq >= resyncFrom_) resynced_ = WallSeconds();
        auto it = s.places.find(c.seq);
        if (it == s.places.end()) {  // a strike that broke the cell
            if (c.id == 0) ++edits_;
            s.strikesInFlight = 0;
            return;
        }
        rttMs_.push_back(Since(it->second.sent) * 1e3);
        if (!it->second.taken && c.id == net::HostWorld::kPlaceBlock) ++edits_;
        s.places.erase(it);
    }

    // What the host says of its creatures: a hunter and a watcher tell of each, and
    // every bot counts the kills.
    void OnCreature(Session& s, const net::Message& m) {
        const bool tell = o_.watch || o_.hunt;
        if (const net::CreatureAdd* a = std::get_if<net::CreatureAdd>(&m); a && tell) Tell("saw", a->id);
        if (const net::CreatureGone* g = std::get_if<net::CreatureGone>(&m); g && g->died && tell) Tell("died", g->id);
        const net::CreatureHurt* h = std::get_if<net::CreatureHurt>(&m);
        if (!h || !s.world.welcomed()) return;
        auto it = s.world.creatures.find(h->id);
        const bool boss = it != s.world.creatures.end() && it->second.kind == net::CreatureKind::Boss;
        const bool beaten = boss ? h->health <= 0 : h->health < 0;
        if (h->byPlayer == s.world.welcome().playerId) s.hitsInFlight = 0;
        if (!beaten) return;
        ++killsSeen_;
        if (h->byPlayer != s.world.welcome().playerId) return;
        ++kills_;
        if (tell) Tell("killed", h->id);
    }

    void Tell(const char* what, uint32_t id) {
        std::printf("%s %u\n", what, id);
        std::fflush(stdout);
    }

    void OnReady(Session& s) {
        s.ready = true;
        rejoin_.Back();
        s.lastHeard = Clock::now();
        if (!started_) {
            std::printf("ready %.1f\n", Since(s.connectedAt) * 1e3);
            std::printf("start %.2f %.2f %.2f\n", double(s.world.welcome().pos.x), double(s.world.welcome().pos.y),
                        double(s.world.welcome().pos.z));
            std::fflush(stdout);
            started_ = true, counting_ = true;
            start_ = Clock::now();
            pos_ = s.world.welcome().pos;
            return Step();
        }
        ++rejoins_;
        pos_ = s.world.welcome().pos;
        std::printf("rejoined %.1f\n", Since(s.connectedAt) * 1e3);
        std::fflush(stdout);
        if (done_) Settle();
    }

    void OnClosed(Session& s, const std::string& why) {
        if (&s != s_.get()) return;
        const bool refused = s.world.refused().has_value();
        if (finished_) return io_.stop();
        if (o_.reconnect && !refused && started_) {
            if (s.ready) unsure_ += uint32_t(s.places.size()) + s.strikesInFlight, killsUnsure_ += s.hitsInFlight;
            return Retry();
        }
        if (!refused || code_ == 0) std::fprintf(stderr, "cubeclaw-bot: %s\n", refused ? ("refused: " + s.world.refused()->text).c_str() : why.c_str());
        code_ = 3;
        Stop();
    }

    void Retry() {
        if (started_ && Elapsed() > o_.seconds + kGiveUpSeconds) {
            std::fprintf(stderr, "cubeclaw-bot: could not get back into the game\n");
            code_ = 3;
            return Stop();
        }
        retryTimer_.expires_after(std::chrono::milliseconds(int(rejoin_.NextWait() * 1000)));
        retryTimer_.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) Connect();
        });
    }

    int Ground(const BlockGrid& g, int x, int z) const {
        for (int y = g.sizeY - 1; y >= 0; --y)
            if (g.contains(x, y, z) && g.at(x, y, z) != 0) return y;
        return 0;
    }

    // 20 steps a second: walk a little, and every few steps strike or place. The walk
    // goes on (and the seed's draws with it) whether or not the host can be told.
    void Step() {
        if (Elapsed() >= o_.seconds) return Settle();
        Session& s = *s_;
        if (s.ready && !o_.watch) {
            const bool stalled = net::Rejoin::Stalled(Since(s.lastHeard));
            // A hunter runs after its kind anywhere; any bot walks up to an enemy close by.
            const net::CreatureAdd* prey = o_.hunt ? Prey(s.world, *o_.hunt, 1e9f) : Prey(s.world, net::CreatureKind::Enemy, kNoticeDistance);
            if (prey) Chase(s.world.grid, *prey, o_.hunt ? kRunStep : kWalkStep);
            else Walk(s.world.grid);
            if (!stalled) {
                net::Move mv = s.world.MakeMove(pos_, heading_, 0.0f);
                seq_ = mv.seq;
                Send(s, mv);
            }
            const bool edit = ++steps_ % 4 == 0;
            const net::CreatureAdd* near = edit && !probe_ ? InReach(s.world) : nullptr;
            if (!stalled && near) HitCreature(s, *near);
            else if (!stalled && (edit || probe_)) Edit(s, probe_);
        }
        stepTimer_.expires_after(std::chrono::milliseconds(50));
        stepTimer_.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) Step();
        });
    }

    void Walk(const BlockGrid& g) {
        std::uniform_real_distribution<float> turn(-0.6f, 0.6f);
        heading_ += turn(rng_);
        glm::vec3 next = pos_ + glm::vec3(std::cos(heading_), 0, std::sin(heading_)) * 0.15f;  // 3 units a second
        next.x = std::clamp(next.x, 2.0f, float(g.sizeX - 3));
        next.z = std::clamp(next.z, 2.0f, float(g.sizeZ - 3));
        next.y = float(Ground(g, int(std::lround(next.x)), int(std::lround(next.z)))) + 1.0f;
        if (next.y - pos_.y < 1.5f) pos_ = next;  // too steep: stay
    }

    static glm::vec3 Middle(const net::CreatureAdd& c) {
        return c.kind == net::CreatureKind::Boss ? c.pos + glm::vec3(0, 1.35f, 0) : c.pos;
    }
    static bool Beaten(const net::CreatureAdd& c) {
        return c.kind == net::CreatureKind::Boss ? c.health <= 0 : c.health < 0;
    }

    // The nearest creature still standing whose hit box the claws reach.
    const net::CreatureAdd* InReach(const net::ClientWorld& w) const {
        const glm::vec3 eye = pos_ + glm::vec3(0, kEyeHeight, 0);
        const net::CreatureAdd* best = nullptr;
        float bestDistance = 0;
        for (const auto& [id, c] : w.creatures) {
            const float radius = c.kind == net::CreatureKind::Boss ? 1.2f : 0.35f;
            const float d = glm::length(Middle(c) - eye) - radius;
            if (Beaten(c) || d > kClawReach || (best && d >= bestDistance)) continue;
            best = &c, bestDistance = d;
        }
        return best;
    }

    // The nearest one of a kind still standing, within `within` units.
    const net::CreatureAdd* Prey(const net::ClientWorld& w, net::CreatureKind kind, float within) const {
        const net::CreatureAdd* best = nullptr;
        for (const auto& [id, c] : w.creatures)
            if (c.kind == kind && !Beaten(c) && glm::length(c.pos - pos_) <= within &&
                (!best || glm::length(c.pos - pos_) < glm::length(best->pos - pos_)))
                best = &c;
        return best;
    }

    // A run toward the prey, over whatever stands between, until the claws reach it.
    void Chase(const BlockGrid& g, const net::CreatureAdd& prey, float step) {
        glm::vec3 to = prey.pos - pos_;
        to.y = 0;
        const float far = glm::length(to);
        if (far < 0.6f) return;
        heading_ = std::atan2(to.z, to.x);
        glm::vec3 next = pos_ + to / far * std::min(step, far - 0.5f);
        next.x = std::clamp(next.x, 1.0f, float(g.sizeX - 2));
        next.z = std::clamp(next.z, 1.0f, float(g.sizeZ - 2));
        next.y = float(Ground(g, int(std::lround(next.x)), int(std::lround(next.z)))) + 1.0f;
        if (next.y - pos_.y < 2.5f) pos_ = next;
        else pos_.y += 2.0f;  // up the wall first, as a jump would
    }

    void HitCreature(Session& s, const net::CreatureAdd& c) {
        net::Hit h = s.world.MakeHit(c.id);
        seq_ = h.seq;
        ++s.hitsInFlight;
        Send(s, h);
    }

    // A strike ahead at the feet, or now and then stone above it. A probe (the first
    // edit after a long silence) is always a place: the host answers every place.
    void Edit(Session& s, bool probe) {
        probe_ = false;
        const glm::ivec3 ahead(int(std::lround(pos_.x + std::cos(heading_) * 1.5f)), int(std::lround(pos_.y)) - 1,
                               int(std::lround(pos_.z + std::sin(heading_) * 1.5f)));
        std::uniform_int_distribution<int> pick(0, 5);
        const bool place = pick(rng_) == 0;
        const glm::ivec3 above = ahead + glm::ivec3(0, 2, 0);
        const BlockGrid& g = s.world.grid;
        const bool air = g.contains(above.x, above.y, above.z) && g.at(above.x, above.y, above.z) == 0;
        if (place || probe) {
            if (!air && !probe) return;
            net::Place p = s.world.PredictPlace(above, net::HostWorld::kPlaceBlock);
            seq_ = p.seq;
            // A probe into a cell that is not air is answered with what is there: no edit.
            s.places[p.seq] = PendingPlace{above, Clock::now(), !air};
            return Send(s, p);
        }
        net::Strike st = s.world.MakeStrike(ahead);
        seq_ = st.seq;
        ++s.strikesInFlight;
        Send(s, st);
    }

    // No more edits; the host's answers to the last ones arrive, then the figures.
    void Settle() {
        if (!done_) {
            done_ = true, counting_ = false;
            playSeconds_ = Elapsed();
            std::printf("end %.2f %.2f %.2f\n", double(pos_.x), double(pos_.y), double(pos_.z));
            std::fflush(stdout);
        }
        if (!s_->ready) return;  // joining again: settles once back in
        endTimer_.expires_after(std::chrono::milliseconds(int(kSettleSeconds * 1000)));
        endTimer_.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) Finish();
        });
    }

    void Finish() {
        finished_ = true;
        const double secs = std::max(playSeconds_, 1e-9);
        std::printf("edits %u\nseen %u\nunsure %u\nrejoins %u\n", edits_, seen_, unsure_, rejoins_);
        std::printf("traffic %.0f %.0f\n", double(bytesDown_) / secs, double(bytesUp_) / secs);
        std::printf("silence %.1f %.3f\n", longestSilence_ * 1e3, silenceEnded_);
        if (resynced_ > 0) std::printf("resynced %.3f\n", resynced_);
        std::printf("edit-rtt %.1f\n", Median(rttMs_));
        std::printf("kills %u\nkills-unsure %u\nkills-seen %u\n", kills_, killsUnsure_, killsSeen_);
        std::printf("cells %016llx\n", static_cast<unsigned long long>(net::HostWorld::HashCells(s_->world.grid)));
        std::fflush(stdout);
        s_->client->Close();
    }

    void Leave(int code, const std::string& why) {
        if (code_ == 0) std::fprintf(stderr, "cubeclaw-bot: %s\n", why.c_str());
        code_ = code, done_ = true, finished_ = true;
        s_->client->Close();
    }

    void Stop() {
        stepTimer_.cancel(), retryTimer_.cancel(), endTimer_.cancel();
        io_.stop();
    }

    Options o_;
    boost::asio::io_context io_;
    std::unique_ptr<Session> s_;
    std::mt19937 rng_;
    boost::asio::steady_timer stepTimer_, retryTimer_, endTimer_;
    Clock::time_point start_;
    glm::vec3 pos_{0.0f};
    float heading_ = 0;
    int steps_ = 0, code_ = 0;
    bool started_ = false, done_ = false, finished_ = false, counting_ = false, probe_ = false;
    uint32_t seq_ = 0, resyncFrom_ = 0, edits_ = 0, seen_ = 0, unsure_ = 0, rejoins_ = 0;
    uint32_t kills_ = 0, killsUnsure_ = 0, killsSeen_ = 0;
    uint64_t bytesDown_ = 0, bytesUp_ = 0;
    double playSeconds_ = 0, longestSilence_ = 0, silenceEnded_ = 0, resynced_ = 0;
    std::vector<double> rttMs_;
    net::Rejoin rejoin_{kGiveUpSeconds};  // its waits; the bot gives up by its own run's end
};

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<Options> o = Parse(argc, argv, &error);
    if (!o) return Fail(2, error);
    return Bot(*o).Run();
}
