#include "net/play/NetPlay.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "flow/GameScenes.h"
#include "net/HostWorld.h"
#include "net/WsClient.h"
#include "net/play/NetSession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPCamera.h"
#include "platform/fps/FPController.h"
#include "platform/fps/FPPlayerDamageHandler.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/ScreenLabel.h"
#include "world/G_ModifyTerrain.h"
#include "world/G_World.h"
#include "world/WorldFile.h"

namespace net {

namespace {

constexpr uint32_t kTerrainMask = 1u << 10;
// How far game time may run ahead of the wall clock before a frame waits: the host
// measures moves and strikes by its clock, so a game stepping faster than real time
// (a fixed step on a fast machine) would look like a cheat to it.
constexpr double kAheadSeconds = 0.002;
constexpr double kBehindSeconds = 0.25;  // a slow stretch is not made up by rushing later

std::string Address(const JoinRequest& r) { return r.host + ":" + std::to_string(r.port); }

} // namespace

NetPlay::NetPlay() : link_(std::make_unique<WsClient>()) {}
NetPlay::NetPlay(const NetPlay& o)
    : pf::ComponentT<NetPlay>(o), request(o.request), enemyShape(o.enemyShape), bossShape(o.bossShape),
      link_(std::make_unique<WsClient>()) {}
NetPlay::~NetPlay() = default;

void NetPlay::Start() {
    joinBegan_ = std::chrono::steady_clock::now();
    pf::Log::Info("play together: joining " + Address(request) + " as " + request.name);
    wallStart_ = joinBegan_;
    Connect();
    // Play shows only the host's world: until all of it is here the scene waits, here
    // where the transport can wait, else (the browser) frame by frame, the player held.
    const auto deadline = joinBegan_ + std::chrono::duration<double>(kJoinSeconds);
    while (!ended_ && !world_.ready() && std::chrono::steady_clock::now() < deadline &&
           link_->Wait(std::chrono::milliseconds(50))) {
    }
    AwaitWorld();
}

void NetPlay::AwaitWorld() {
    if (ended_ || taken_) return;
    if (!world_.ready()) {
        HoldPlayer();
        if (std::chrono::steady_clock::now() - joinBegan_ >= std::chrono::duration<double>(kJoinSeconds))
            End("the host at " + Address(request) + " did not send its world within " +
                std::to_string(int(kJoinSeconds)) + " seconds");
        return;
    }
    link_->Poll();  // what came with the world: the inventory, the others, the drops
    if (ended_) return;
    TakeWorld();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - joinBegan_).count();
    pf::Log::Info("play together: joined " + Address(request) + " as " + request.name + ", the world in " +
                  std::to_string(int(ms)) + " ms");
    wallStart_ = std::chrono::steady_clock::now();
    lastHeard_ = 0;
}

void NetPlay::Connect() {
    const unsigned generation = ++generation_;
    link_ = std::make_unique<WsClient>();  // the one before says nothing more
    auto current = [this, generation] { return generation == generation_; };
    link_->Connect(
        request.host, request.port,
        [this, current] {
            if (current()) Send(Hello{kProtocolVersion, request.name, request.password});
        },
        [this, current](std::span<const uint8_t> bytes) {
            if (current()) Receive(bytes);
        },
        [this, current](const std::string& why) {
            if (current()) OnClosed(why);
        });
}

void NetPlay::OnClosed(const std::string& why) {
    if (leaving_ || ended_) return;
    if (!taken_) return End("could not join the host at " + Address(request) + ": " + why);
    if (rejoin_.lost()) {
        trying_ = false;  // this try failed; the next follows its wait
        return;
    }
    Lose(why);
}

void NetPlay::Lose(const std::string& why) {
    if (rejoin_.lost()) return;
    lostWhy_ = why;
    rejoin_.Lost(WallSeconds());
    trying_ = false;
    pf::Log::Info("play together: lost the connection to the host at " + Address(request) + " (" + why +
                  "), reconnecting");
}

void NetPlay::TryRejoin() {
    const double now = WallSeconds();
    if (rejoin_.GaveUp(now))
        return End("lost the connection to the host at " + Address(request) + ": " + lostWhy_ +
                   "; could not get back in within " + std::to_string(int(rejoin_.giveUpSeconds())) + " seconds");
    if (trying_ || !rejoin_.Due(now)) return;
    trying_ = true;
    next_ = std::make_unique<ClientWorld>();
    Connect();
}

void NetPlay::Resync() {
    // The host's world now, which may have changed while the player was away (a
    // restart from its last save, other players' edits): only the cells that differ
    // are written, so the chunks around stay as they are.
    G_World* world = G_World::Ins();
    G_ModifyTerrain* terrain = G_ModifyTerrain::Ins();
    const BlockGrid& g = next_->grid;
    if (!world || !terrain || g.sizeX != world_.grid.sizeX || g.sizeY != world_.grid.sizeY || g.sizeZ != world_.grid.sizeZ)
        return End("the host at " + Address(request) + " came back with another world");
    int changed = 0;
    for (int x = 0; x < g.sizeX; ++x)
        for (int y = 0; y < g.sizeY; ++y)
            for (int z = 0; z < g.sizeZ; ++z)
                if (world->Block(x, y, z) != g.at(x, y, z)) terrain->SetBlockAt(x, y, z, g.at(x, y, z)), ++changed;
    world_ = std::move(*next_);
    next_.reset();
    unsettled_.clear();
    const double away = rejoin_.lostFor(WallSeconds());
    rejoin_.Back();
    trying_ = false;
    lastHeard_ = WallSeconds();
    // The host goes on from where it last heard the player.
    if (pf::GameObject* player = player_.get())
        if (auto* controller = player->GetComponent<pf::FPController>()) controller->Teleport(world_.welcome().pos);
    view_.Sync(world_);
    char line[160];
    std::snprintf(line, sizeof line, "play together: back in the world of %s after %.1f s, %d cells changed meanwhile",
                  Address(request).c_str(), away, changed);
    pf::Log::Info(line);
}

bool NetPlay::Holding() const {
    // Nothing goes out while the host cannot hear it, or has not been heard for a while.
    return rejoin_.lost() || !link_->open() || (lastHeard_ > 0 && Rejoin::Stalled(WallSeconds() - lastHeard_));
}

void NetPlay::HoldPlayer() {
    // The generated world under the player is not the host's: no falling or walking
    // in it while the host's comes.
    pf::GameObject* player = pf::Engine::Get().FindWithTag("Player");
    auto* controller = player ? player->GetComponent<pf::FPController>() : nullptr;
    if (!controller) return;
    if (!holdAt_) holdAt_ = player->transform().position();
    controller->Teleport(*holdAt_);
}

void NetPlay::TakeWorld() {
    G_World* world = pf::Engine::Get().FindObjectOfType<G_World>();
    G_ModifyTerrain* terrain = pf::Engine::Get().FindObjectOfType<G_ModifyTerrain>();
    if (!world || !terrain) return End("the play scene has no world to show the host's in");
    // Through the world file's own reader: G_World drops the chunks of its generated
    // world and the streaming builds the host's.
    const std::vector<uint8_t> bytes =
        WorldFile::Encode(world_.grid, WorldFileHeader{world->dataVersion(), world_.welcome().chunkSize});
    std::stringstream file(std::string(bytes.begin(), bytes.end()));
    if (!world->LoadSaveCmp(true, file, "host " + Address(request))) return End("the host's world does not load");
    terrain->editSink = this;
    taken_ = true;
    view_.SetCreatureShapes(enemyShape, bossShape.get());
    view_.Sync(world_);
}

void NetPlay::Update() {
    link_->Poll();
    AwaitWorld();
    if (ended_ || !taken_) return;
    if (rejoin_.lost()) TryRejoin();
    if (ended_) return;
    if (!rejoin_.lost() && !silentSaid_ && lastHeard_ > 0 && WallSeconds() - lastHeard_ > kMarkSeconds) {
        silentSaid_ = true;
        pf::Log::Info("play together: nothing from the host at " + Address(request) +
                      " for a second; the player's moves and edits wait");
    }
    KeepToWallClock();
    if (!placed_) PlacePlayer();
    TellRespawn();
    SendMove();
    SettleEdits();
    view_.Sync(world_);
    // The game is closing at the end of this frame, its world still whole now.
    if (pf::Engine::Get().quitRequested() && !cellsLogged_) LogCells();
}

double NetPlay::WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

void NetPlay::SettleEdits() {
    G_World* world = G_World::Ins();
    G_ModifyTerrain* terrain = G_ModifyTerrain::Ins();
    if (!world || !terrain) return;
    const double now = WallSeconds();
    for (auto it = unsettled_.begin(); it != unsettled_.end();) {
        if (now - it->second < kSettleSeconds) {
            ++it;
            continue;
        }
        const auto [x, y, z] = it->first;
        const uint8_t host = world_.grid.contains(x, y, z) ? world_.grid.at(x, y, z) : world->Block(x, y, z);
        if (world->Block(x, y, z) != host) terrain->SetBlockAt(x, y, z, host);
        it = unsettled_.erase(it);
    }
}

void NetPlay::OnGUI() {
    if (!taken_ || ended_) return;
    view_.DrawNames();
    const bool silent = lastHeard_ > 0 && WallSeconds() - lastHeard_ > kMarkSeconds;
    // Small, top right, out of the way of the HUD: play goes on under it.
    if ((rejoin_.lost() || silent) && pf::GuiSystem::FrameOpen()) pf::CornerNote("reconnecting...");
}

void NetPlay::LogCells() {
    // The cells this game shows, to compare with the host's and the other players'.
    cellsLogged_ = true;
    if (G_World* world = G_World::Ins()) {
        char line[64];
        std::snprintf(line, sizeof line, "play together: cells %016llx",
                      static_cast<unsigned long long>(HostWorld::HashCells(world->_data)));
        pf::Log::Info(line);
    }
}

void NetPlay::OnDestroy() {
    if (G_ModifyTerrain* terrain = pf::Engine::Get().FindObjectOfType<G_ModifyTerrain>())
        if (terrain->editSink == this) terrain->editSink = nullptr;
    view_.Clear();
    if (ended_ || rejoin_.lost() || !link_->open()) return;
    // A clean goodbye, so the host keeps the player's place at once; a second at most.
    leaving_ = true;
    link_->Close();
    link_->Finish(std::chrono::seconds(1));
    char line[128];
    const glm::vec3 at = lastPos_;
    std::snprintf(line, sizeof line, " at %.2f %.2f %.2f", double(at.x), double(at.y), double(at.z));
    pf::Log::Info("play together: left " + Address(request) + line);
    LogTraffic();
}

void NetPlay::LogTraffic() const {
    // From the end of the join on: the steady play, without the world's chunks.
    const double seconds = WallSeconds();
    if (!taken_ || seconds <= 0) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "play together: %.1f s of play, %.2f kB/s down, %.2f kB/s up (message bytes, the world's chunks aside)",
                  seconds, double(bytesIn_) / 1000.0 / seconds, double(bytesOut_) / 1000.0 / seconds);
    pf::Log::Info(line);
}

void NetPlay::Receive(std::span<const uint8_t> bytes) {
    if (ended_) return;
    if (taken_) bytesIn_ += bytes.size();
    if (taken_ && silentSaid_) {
        silentSaid_ = false;
        char line[128];
        std::snprintf(line, sizeof line, "play together: the host at %s is heard again after %.1f s",
                      Address(request).c_str(), WallSeconds() - lastHeard_);
        pf::Log::Info(line);
    }
    lastHeard_ = taken_ ? WallSeconds() : 0;
    std::string why;
    const std::optional<Message> m = Decode(bytes, &why);
    ClientWorld& into = next_ ? *next_ : world_;
    if (!m || !into.Apply(*m, &why)) return End("the host at " + Address(request) + " sent something broken: " + why);
    if (into.refused()) {
        // A host that closes (to restart) or still holds the name of the connection that
        // went is waited out; any other refusal ends the play.
        if (taken_ && Rejoin::Passing(into.refused()->code)) {
            if (!next_) return Lose(into.refused()->text);
            return link_->Close();  // its close ends this try
        }
        return End("the host at " + Address(request) + " refused the player: " + into.refused()->text);
    }
    if (next_) {
        if (next_->ready()) Resync();
        return;
    }
    if (const Joined* j = std::get_if<Joined>(&*m)) pf::Log::Info("play together: " + j->name + " is here");
    if (const Left* l = std::get_if<Left>(&*m))
        pf::Log::Info("play together: " + view_.NameOf(l->id) + " left (" + l->reason + ")");
    if (taken_) Show(*m);
}

void NetPlay::Show(const Message& m) {
    if (const Cell* c = std::get_if<Cell>(&m)) {
        G_World* world = G_World::Ins();
        G_ModifyTerrain* terrain = G_ModifyTerrain::Ins();
        if (world && terrain && world->Block(c->x, c->y, c->z) != c->id) terrain->SetBlockAt(c->x, c->y, c->z, c->id);
        return;
    }
    if (const Crack* c = std::get_if<Crack>(&m)) return view_.ShowCrack(*c);
    if (const CreatureGone* g = std::get_if<CreatureGone>(&m)) return view_.CreatureGone(g->id, g->died != 0);
    if (world_.correction) {
        if (pf::GameObject* player = pf::Engine::Get().FindWithTag("Player"))
            if (auto* controller = player->GetComponent<pf::FPController>()) controller->Teleport(*world_.correction);
        world_.correction.reset();
    }
}

void NetPlay::PlacePlayer() {
    pf::GameObject* player = pf::Engine::Get().FindWithTag("Player");
    if (!player) return;
    const Welcome& w = world_.welcome();
    if (auto* controller = player->GetComponent<pf::FPController>()) controller->Teleport(w.pos);
    if (auto* health = player->GetComponent<pf::FPPlayerDamageHandler>()) health->startPoint = w.pos;
    if (auto* camera = player->GetComponentInChildren<pf::FPCamera>()) {
        camera->SetYaw(w.yaw);
        camera->Pitch = w.pitch;
        camera->ApplyRotation();
    }
    // As with a spawn alone: until the chunk below has its collider, hold the player.
    if (!pf::Physics::Raycast(w.pos, {0.0f, -1.0f, 0.0f}, nullptr, 4.0f, kTerrainMask)) return;
    placed_ = true;
    char line[128];
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - joinBegan_).count();
    std::snprintf(line, sizeof line, "player placed by the host at %.2f %.2f %.2f (%.0f ms after the join began)",
                  double(w.pos.x), double(w.pos.y), double(w.pos.z), ms);
    pf::Log::Info(line);
}

void NetPlay::SendMove() {
    sinceMove_ += pf::Time::unscaledDeltaTime();
    if (!player_) player_ = pf::Engine::Get().FindWithTag("Player");  // found once, not every frame
    pf::GameObject* player = player_.get();
    if (!placed_ || !player) return;
    lastPos_ = player->transform().position();
    if (sinceMove_ < kMoveSeconds || Holding()) return;
    sinceMove_ = 0;
    float yaw = 0, pitch = 0;
    if (auto* camera = player->GetComponentInChildren<pf::FPCamera>()) yaw = camera->Yaw(), pitch = camera->Pitch;
    Send(world_.MakeMove(lastPos_, yaw, pitch));
}

// A respawn is the player's game's own teleport to the start: the host hears of it
// before any move from there, so it need not read the move as a leap.
void NetPlay::TellRespawn() {
    if (!player_) player_ = pf::Engine::Get().FindWithTag("Player");
    pf::GameObject* player = player_.get();
    auto* health = player ? player->GetComponent<pf::FPPlayerDamageHandler>() : nullptr;
    if (!placed_ || !health || health->respawns == respawnsTold_) return;
    respawnsTold_ = health->respawns;
    Send(world_.MakeRespawn());
    pf::Log::Info("play together: came back at the start, the host told");
}

void NetPlay::HitCreature(uint32_t creature) {
    if (!taken_ || ended_) return;
    Send(world_.MakeHit(creature));
}

void NetPlay::KeepToWallClock() {
    gameClock_ += pf::Time::unscaledDeltaTime();
    const double wall = WallSeconds();
    gameClock_ = std::max(gameClock_, wall - kBehindSeconds);
    if (gameClock_ > wall + kAheadSeconds)
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(gameClock_ - wall, 0.1)));
}

bool NetPlay::TakesEdits() const {
    const bool takes = taken_ && !ended_ && !Holding();
    if (!takes && !editsWaitSaid_) {
        editsWaitSaid_ = true;
        pf::Log::Info("play together: the player's edits wait until the host hears again");
    }
    if (takes) editsWaitSaid_ = false;
    return takes;
}

void NetPlay::OnStrike(glm::ivec3 cell) {
    if (!taken_ || ended_) return;
    unsettled_[{cell.x, cell.y, cell.z}] = WallSeconds();
    if (!Holding()) Send(world_.MakeStrike(cell));
}

void NetPlay::OnPlace(glm::ivec3 cell, uint8_t block) {
    if (!taken_ || ended_) return;
    unsettled_[{cell.x, cell.y, cell.z}] = WallSeconds();
    if (!Holding()) Send(world_.PredictPlace(cell, block));
}

void NetPlay::Send(const Message& m) {
    if (ended_) return;
    std::vector<uint8_t> bytes = Encode(m);
    bytesOut_ += bytes.size();
    link_->Send(std::move(bytes));
}

void NetPlay::End(const std::string& words) {
    if (ended_) return;
    ended_ = true;
    pf::Log::Error("play together: " + words);
    if (G_ModifyTerrain* terrain = pf::Engine::Get().FindObjectOfType<G_ModifyTerrain>())
        if (terrain->editSink == this) terrain->editSink = nullptr;
    if (NetSession* session = pf::Engine::Get().FindObjectOfType<NetSession>()) session->Ended(words);
    link_->Close();
    pf::Engine::Get().LoadScene(std::string(GameScenes::kMainMenu));
}

} // namespace net
