#pragma once
// Script expectations on what the player sees and hears: the text a label shows
// ("expect text NAME TEXT..."), the effects the sound manager played ("expect
// sound NAME N") and the music it plays ("expect music NAME").
namespace pf {
class ScriptRunner;
}

void RegisterHudAutomation(pf::ScriptRunner& runner);
