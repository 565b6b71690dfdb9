#pragma once
// A one-line debug console at the bottom of the screen, drawn in the immediate-mode
// GUI pass while its window shows: a text field and a "Send" button that hands the
// text to OnDebugCommand and clears it. A tool for whoever works on the game, so a
// player never meets it: the inventory window carries it only while the settings
// store says kStoreKey = 1 (see Wanted).
#include <string>
#include <string_view>

namespace pf {
class KeyValueStore;
}

#include "platform/engine/ComponentT.h"

class GUIDebugCommand : public pf::ComponentT<GUIDebugCommand> {
public:
    static constexpr float TEXT_H = 20.0f;  // pixels
    static constexpr std::string_view kStoreKey = "debug.console";

    // True when the store asks for the console (kStoreKey set to 1).
    static bool Wanted(pf::KeyValueStore& store);

    std::string _message;

    void OnGUI() override;
    // Reads "give:..." commands and nothing else; what a give would hand out is not
    // decided yet, so no command changes the game: each only writes a log line.
    void OnDebugCommand(const std::string& msg);
};
