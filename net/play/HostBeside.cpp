/*
 * Ties a HostServer on a second thread to the life of a game object. Start loads the slot and
 * binds the port before it creates that object, so a failure returns null and leaves no object or
 * thread behind. Update destroys the object when play is over, and OnDestroy and the destructor
 * both end in Stop.
 */
#include "net/play/HostBeside.h"

#include <filesystem>

#include "flow/GameScenes.h"
#include "net/HostServer.h"
#include "net/HostSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace net {

HostBeside* HostBeside::Start(pf::Engine& engine, int slot, uint16_t port, const std::string& password,
                              std::string* why) {
    // A host already running is ended first, even if the new one then fails to start.
    if (HostBeside* running = engine.FindObjectOfType<HostBeside>()) {
        running->Stop();  // now: its port is this one's, maybe
        engine.Destroy(running->gameObject());
    }
    HostSlot files(pf::Paths::DataDir(), slot);
    std::error_code ec;
    // A new world is made by an engine of its own, which cannot stand beside the game's.
    if (!std::filesystem::exists(files.WorldPath(), ec))
        return *why = "Slot " + std::to_string(slot) + " has no world yet: play it once, then host it.", nullptr;
    std::optional<HostSlotContent> content = files.Load(why);
    if (!content) return nullptr;
    HostOptions options;
    options.dataDir = pf::Paths::DataDir();
    options.slot = slot;
    options.port = port;
    options.password = password;
    auto server = std::make_unique<HostServer>(options, std::move(*content));
    std::string error;
    if (!server->Listen(&error)) return *why = "Cannot host on port " + std::to_string(port) + ": " + error, nullptr;
    pf::GameObject* o = engine.CreateObject("HostBeside");
    engine.DontDestroyOnLoad(o);
    HostBeside* self = o->AddComponent<HostBeside>();
    self->server_ = std::move(server);
    // The thread borrows a plain pointer, so server_ must stay in place until the thread is
    // joined.
    self->thread_ = std::thread([server = self->server_.get()] { server->Serve(); });
    pf::Log::Info("play together: hosting slot " + std::to_string(slot) + " beside the game on port " +
                  std::to_string(port));
    return self;
}

HostBeside::HostBeside() = default;
// A copy (of a template) hosts nothing.
HostBeside::HostBeside(const HostBeside& o) : pf::ComponentT<HostBeside>(o) {}
HostBeside::~HostBeside() { Stop(); }

void HostBeside::Update() {
    // The play in the host's world is over once another scene follows it.
    const bool inPlay = pf::Engine::Get().sceneName() == GameScenes::kGame;
    // Hosting can begin before the play scene is loaded; without this mark the first Update in an
    // earlier scene would end it.
    if (inPlay) seenPlay_ = true;
    else if (seenPlay_) pf::Engine::Get().Destroy(gameObject());
}

void HostBeside::OnDestroy() { Stop(); }

// Runs on the first call only, as server_ is null afterwards. The join blocks the caller until
// Serve returns, and only then may the server be freed.
void HostBeside::Stop() {
    if (!server_) return;
    server_->Stop("the game's host closing");
    if (thread_.joinable()) thread_.join();
    server_.reset();
    pf::Log::Info("play together: hosting ended");
}

} // namespace net
