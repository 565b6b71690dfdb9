#pragma once
// The game's own script commands and expectations (teleport, look, expect block ...).
namespace pf {
class ScriptRunner;
class RenderSystem;
} // namespace pf

void RegisterGameAutomation(pf::ScriptRunner& runner, pf::RenderSystem& render);
