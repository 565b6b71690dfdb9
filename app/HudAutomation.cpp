#include "app/HudAutomation.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "sound/G_SoundManager.h"

namespace {

using pf::CommandResult;
using Args = pf::ScriptRunner::Args;

std::string Join(const Args& a, size_t from) {
    std::string out;
    for (size_t i = from; i < a.size(); ++i) out += (out.empty() ? "" : " ") + a[i];
    return out;
}

// Lines of a label read as one, a space between them, as a script writes them.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

// The label on the object of that name, as shown now; a label that is switched
// off or sits under a hidden object shows nothing.
CommandResult ExpectText(const Args& a) {
    if (a.empty()) return CommandResult::Error("usage: expect text NAME [TEXT...]");
    const std::string want = Join(a, 1);
    pf::GameObject* o = pf::Engine::Get().Find(a[0]);
    pf::Label* label = o ? o->GetComponent<pf::Label>() : nullptr;
    if (!label) return CommandResult::Failed("expected the label " + a[0] + ", got none in " + pf::Engine::Get().sceneName());
    const std::string got = label->isActiveAndEnabled() ? OneLine(label->text) : "";
    // Words the label holds (a label may say more, such as a slot's date); no words:
    // the label says nothing, or is hidden.
    if (want.empty() ? got.empty() : got.find(want) != std::string::npos) return CommandResult::Ok();
    return CommandResult::Failed("expected " + a[0] + " to say \"" + want + "\", got \"" + got + "\"");
}

G_SoundManager* Sound() {
    return G_SoundManager::TryIns();
}

// N = 0: the effect was never played; N > 0: at least N times since the start.
CommandResult ExpectSound(const Args& a) {
    int want = 0;
    if (a.size() != 2 || !pf::ParseIntWord(a[1], &want) || want < 0) return CommandResult::Error("usage: expect sound NAME N");
    G_SoundManager* sound = Sound();
    if (!sound) return CommandResult::Error("expect sound: there is no sound manager in this scene");
    const int index = sound->SEIndex(a[0]);
    if (index < 0) return CommandResult::Error("expect sound: no effect named " + a[0]);
    const int got = sound->PlayedSE(index);
    if (want == 0 ? got == 0 : got >= want) return CommandResult::Ok();
    return CommandResult::Failed("expected " + a[0] + " played " + (want == 0 ? "never" : "at least " + a[1] + " times") +
                                 ", got " + std::to_string(got));
}

CommandResult ExpectMusic(const Args& a) {
    if (a.size() != 1) return CommandResult::Error("usage: expect music NAME");
    G_SoundManager* sound = Sound();
    if (!sound) return CommandResult::Error("expect music: there is no sound manager in this scene");
    // The music is made on a worker while the frames go on; a script's frames can
    // outrun it, so the check waits for it (the music asked for meanwhile starts then).
    sound->FinishMusic();
    const auto& clip = sound->BGMsource.clip();
    const std::string got = clip ? clip->name() : "none";
    if (got == a[0]) return CommandResult::Ok();
    return CommandResult::Failed("expected the music " + a[0] + ", got " + got);
}

} // namespace

void RegisterHudAutomation(pf::ScriptRunner& runner) {
    runner.RegisterExpect("text", ExpectText);
    runner.RegisterExpect("sound", ExpectSound);
    runner.RegisterExpect("music", ExpectMusic);
}
