#pragma once
// The save-slot menu's confirmation box. Hidden until a delete asks for it; OK runs
// what the asker gave and hides the box, Cancel only hides it. Its child "Text"
// holds the message.
#include <functional>
#include <string>

#include "core/SingletonComponent.h"

class Msgbox_deleteOk : public SingletonComponent<Msgbox_deleteOk> {
public:
    using OkBtnDelegate = std::function<void()>;

    OkBtnDelegate _okFunc;

    void ShowMag(OkBtnDelegate okfunc);
    void OnClick_ok();
    void OnClick_Cancel();
    // Part of the box's named interface, with no caller: the scene gives the label
    // its text.
    void SetText(const std::string& text);
};
