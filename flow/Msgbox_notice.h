#pragma once
// A message the player must read before going on: hidden until shown with a text,
// OK hides it. Its child "Text" holds the message.
#include <string>
#include <string_view>

#include "platform/engine/ComponentT.h"

class Msgbox_notice : public pf::ComponentT<Msgbox_notice> {
public:
    static constexpr std::string_view kName = "msgBox_notice";

    void Show(const std::string& text);
    void OnClick_ok();
    std::string text();
};
