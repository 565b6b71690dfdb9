// cubeclaw-bot: a player with no window who joins a host and plays by itself: walks
// the ground, strikes cells until they break and places stone, from a seed, so a load
// run can be replayed. At the end it stops editing, waits for the host's last answers
// and prints "cells HASH" (its copy of the world), which must equal the host's.
//
//   cubeclaw-bot --join HOST:P --name NAME [--password W] [--seed S] [--seconds T]
//
// Exit 0 after the run, 3 when the host refused the player or the connection failed,
// 2 for bad arguments.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>

#include "net/ClientWorld.h"
#include "net/HostWorld.h"
#include "net/WsClient.h"

namespace {

struct Options {
    std::string host, name, password;
    uint16_t port = 0;
    uint32_t seed = 1;
    double seconds = 10;
};

int Fail(int code, const std::string& what) {
    std::fprintf(stderr, "cubeclaw-bot: %s\n", what.c_str());
    return code;
}

std::optional<Options> Parse(int argc, char** argv, std::string* error) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--join") {
            if (!net::SplitHostPort(v, &o.host, &o.port)) return *error = "--join needs HOST:PORT", std::nullopt;
        } else if (a == "--name") o.name = v;
        else if (a == "--password") o.password = v;
        else if (a == "--seed") o.seed = uint32_t(std::stoul(v));
        else if (a == "--seconds") o.seconds = std::stod(v);
        else return *error = "unknown argument " + a, std::nullopt;
    }
    if (argc % 2 == 0 || o.host.empty() || o.name.empty()) return *error = "usage: cubeclaw-bot --join HOST:P --name NAME [--password W] [--seed S] [--seconds T]", std::nullopt;
    return o;
}

class Bot {
public:
    explicit Bot(const Options& o) : o_(o), client_(io_), rng_(o.seed), timer_(io_) {}

    int Run() {
        client_.Connect(o_.host, o_.port, [this] { Send(net::Hello{net::kProtocolVersion, o_.name, o_.password}); },
                        [this](std::span<const uint8_t> b) { OnMessage(b); },
                        [this](const std::string& why) { OnClosed(why); });
        io_.run();
        return code_;
    }

private:
    void Send(const net::Message& m) { client_.Send(net::Encode(m)); }

    void OnMessage(std::span<const uint8_t> bytes) {
        std::string why;
        std::optional<net::Message> m = net::Decode(bytes, &why);
        if (!m || !world_.Apply(*m, &why)) return Leave(3, "the host sent " + why);
        if (world_.refused()) return Leave(3, "refused: " + world_.refused()->text);
        if (world_.correction) pos_ = *world_.correction, world_.correction.reset();
        if (world_.ready() && !started_) Begin();
    }

    void OnClosed(const std::string& why) {
        if (!done_) {
            std::string text = world_.refused() ? "refused: " + world_.refused()->text : why;
            std::fprintf(stderr, "cubeclaw-bot: %s\n", text.c_str());
            code_ = 3;
        }
        timer_.cancel();
        io_.stop();
    }

    void Begin() {
        started_ = true;
        pos_ = world_.welcome().pos;
        std::printf("start %.2f %.2f %.2f\n", double(pos_.x), double(pos_.y), double(pos_.z));
        start_ = std::chrono::steady_clock::now();
        Step();
    }

    double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

    int Ground(int x, int z) const {
        for (int y = world_.grid.sizeY - 1; y >= 0; --y)
            if (world_.grid.contains(x, y, z) && world_.grid.at(x, y, z) != 0) return y;
        return 0;
    }

    // 20 steps a second: walk a little, and every few steps strike or place.
    void Step() {
        const double t = Elapsed();
        if (t >= o_.seconds) return Settle();
        std::uniform_real_distribution<float> turn(-0.6f, 0.6f);
        heading_ += turn(rng_);
        glm::vec3 next = pos_ + glm::vec3(std::cos(heading_), 0, std::sin(heading_)) * 0.15f;  // 3 units a second
        next.x = std::clamp(next.x, 2.0f, float(world_.grid.sizeX - 3));
        next.z = std::clamp(next.z, 2.0f, float(world_.grid.sizeZ - 3));
        next.y = float(Ground(int(std::lround(next.x)), int(std::lround(next.z)))) + 1.0f;
        if (next.y - pos_.y < 1.5f) pos_ = next;  // too steep: stay
        Send(world_.MakeMove(pos_, heading_, 0.0f));
        if (++steps_ % 4 == 0) Edit();
        timer_.expires_after(std::chrono::milliseconds(50));
        timer_.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) Step();
        });
    }

    void Edit() {
        const glm::ivec3 ahead(int(std::lround(pos_.x + std::cos(heading_) * 1.5f)), int(std::lround(pos_.y)) - 1,
                               int(std::lround(pos_.z + std::sin(heading_) * 1.5f)));
        std::uniform_int_distribution<int> pick(0, 5);
        if (pick(rng_) == 0) {
            glm::ivec3 above = ahead + glm::ivec3(0, 2, 0);
            if (world_.grid.contains(above.x, above.y, above.z) && world_.grid.at(above.x, above.y, above.z) == 0)
                Send(world_.PredictPlace(above, net::HostWorld::kPlaceBlock));
            return;
        }
        Send(world_.MakeStrike(ahead));
    }

    // No more edits; the host's answers to the last ones arrive, then the count.
    void Settle() {
        done_ = true;
        std::printf("end %.2f %.2f %.2f\n", double(pos_.x), double(pos_.y), double(pos_.z));
        timer_.expires_after(std::chrono::milliseconds(2500));
        timer_.async_wait([this](const boost::system::error_code& ec) {
            if (ec) return;
            std::printf("cells %016llx\n", static_cast<unsigned long long>(net::HostWorld::HashCells(world_.grid)));
            std::fflush(stdout);
            client_.Close();
        });
    }

    void Leave(int code, const std::string& why) {
        if (code_ == 0) std::fprintf(stderr, "cubeclaw-bot: %s\n", why.c_str());
        code_ = code, done_ = true;
        client_.Close();
    }

    Options o_;
    boost::asio::io_context io_;
    net::WsClient client_;
    net::ClientWorld world_;
    std::mt19937 rng_;
    boost::asio::steady_timer timer_;
    std::chrono::steady_clock::time_point start_;
    glm::vec3 pos_{0.0f};
    float heading_ = 0;
    int steps_ = 0, code_ = 0;
    bool started_ = false, done_ = false;
};

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<Options> o = Parse(argc, argv, &error);
    if (!o) return Fail(2, error);
    return Bot(*o).Run();
}
