/*
 * Fills the fields from the settings store when enabled, then turns a press of join or host into a
 * JoinChoice, passes it to the callback the scene wired in, and loads the game scene once that
 * returns true. A check that fails puts its words in the status label and ends the attempt there.
 */
#include "flow/PlayTogetherWindow.h"

#include "core/HostAddress.h"
#include "flow/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace {

// The "_" fills the host's place so that SplitHostPort can check a bare port: "41000" goes in as
// "_:41000", and the host that comes out is dropped.
bool ReadPort(const std::string& text, uint16_t* port) {
    std::string host;
    return SplitHostPort("_:" + text, &host, port);
}

} // namespace

void PlayTogetherWindow::OnEnable() {
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    if (address) address->text = store.GetString(kAddressKey);
    if (name) name->text = store.GetString(kNameKey);
    if (password) password->text.clear();
    if (hostPort) hostPort->text = store.GetString(kHostPortKey, std::to_string(kDefaultPort));
    Say("");
}

// An empty password is let through; only an empty name stops the attempt.
bool PlayTogetherWindow::ReadName(JoinChoice* choice) {
    choice->name = name ? name->text : "";
    choice->password = password ? password->text : "";
    if (choice->name.empty()) return Say("Give yourself a name: the others see it above you."), false;
    return true;
}

void PlayTogetherWindow::OnJoin() {
    JoinChoice choice;
    const std::string where = address ? address->text : "";
    if (!SplitHostPort(where, &choice.host, &choice.port))
        return Say("The address is the host's HOST:PORT, for example 192.168.1.20:" + std::to_string(kDefaultPort) + ".");
    if (!ReadName(&choice)) return;
    // Stored before the join is tried, so a refused one still leaves the address and name filled
    // in next time.
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    store.SetString(kAddressKey, where);
    store.SetString(kNameKey, choice.name);
    std::string why;
    if (!join || !join(choice, &why)) return Say(why.empty() ? "This game cannot join a host." : why);
    Play();
}

void PlayTogetherWindow::OnHost(int slot) {
    JoinChoice choice;
    // The hosting player joins their own game over loopback, with the same JoinChoice a guest
    // would use.
    choice.host = "127.0.0.1";
    if (!ReadPort(hostPort ? hostPort->text : "", &choice.port))
        return Say("The port to host on is a number from 1 to 65535, for example " + std::to_string(kDefaultPort) + ".");
    if (!ReadName(&choice)) return;
    pf::KeyValueStore& store = pf::KeyValueStore::Default();
    store.SetString(kNameKey, choice.name);
    store.SetString(kHostPortKey, std::to_string(choice.port));
    std::string why;
    if (!host || !host(slot, choice, &why)) return Say(why.empty() ? "This game cannot host." : why);
    Play();
}

// Empty words clear the label without leaving a line in the log.
void PlayTogetherWindow::Say(const std::string& words) {
    if (status) status->text = words;
    if (!words.empty()) pf::Log::Info("play together: " + words);
}

void PlayTogetherWindow::Play() { pf::Engine::Get().LoadScene(std::string(GameScenes::kGame)); }
