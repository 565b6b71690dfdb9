#pragma once
// The game's scenes by name, and the one way every move between them is made: the
// current scene's objects go (apart from those marked to survive scene changes)
// and the named scene is built, at the end of the running frame.
#include <span>
#include <string>
#include <string_view>

struct GameScenes {
    static constexpr std::string_view kMainMenu = "scene_mainmenu";  // title menu
    static constexpr std::string_view kNewLoad = "scene_new_load";   // save-slot menu
    static constexpr std::string_view kEventOp = "scene_event_op";   // opening story
    static constexpr std::string_view kGame = "scene_game";          // play scene
    static constexpr std::string_view kEnding = "scene_ending";
    static constexpr std::string_view kCredit = "scene_credit";
    // The area select, between the opening story and the first play of a slot.
    // Its name is ours, not one of the six above.
    static constexpr std::string_view kMapSelect = "scene_map_select";

    // The six named scenes (the area select is not one), in the order of the flow.
    static std::span<const std::string_view> All();

    // Changes to the scene of that name through the running engine. False, with
    // the engine's log line, when no such scene is registered.
    static bool Change(std::string_view name);
};
