#pragma once
// A one-line debug console at the bottom of the screen, drawn in the immediate-mode
// GUI pass while its window shows: a text field and a "Send" button that hands the
// text to OnDebugCommand and clears it.
#include <string>

#include "platform/engine/ComponentT.h"

class GUIDebugCommand : public pf::ComponentT<GUIDebugCommand> {
public:
    static constexpr float TEXT_H = 20.0f;  // pixels

    std::string _message;

    void OnGUI() override;
    // Reads "give:..." commands and nothing else; what a give would hand out is not
    // decided yet, so no command changes the game: each only writes a log line.
    void OnDebugCommand(const std::string& msg);
};
