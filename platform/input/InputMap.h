#pragma once
// The named buttons and axes the game reads. A button has up to two bindings
// (keys or pointer buttons); an axis has a positive and a negative key. The pointer
// and wheel axes ("Mouse X", "Mouse Y", "Mouse ScrollWheel") are the input
// system's own and never stored here.
//
// Stored form, one entry per binding:
//   "input.<button>"          first binding ("" for an on-screen-only name)
//   "input.<button>.alt"      second binding, when there is one
//   "input.<axis>.positive"   and "input.<axis>.negative"
// A stored form without any button gives the default buttons, one without any
// axis the default axes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputBinding.h"
#include "platform/input/InputMapStore.h"

namespace pf {

inline constexpr std::string_view kAxisMouseX = "Mouse X";
inline constexpr std::string_view kAxisMouseY = "Mouse Y";
inline constexpr std::string_view kAxisMouseScrollWheel = "Mouse ScrollWheel";

struct InputButton {
    static constexpr size_t kMaxBindings = 2;
    std::string name;
    std::array<InputBinding, kMaxBindings> bindings{};
};

struct InputAxis {
    std::string name;
    InputBinding positive{};
    InputBinding negative{};
};

class InputMap {
public:
    static InputMap Defaults();
    // Reads the stored form; entries it cannot read are logged and skipped.
    static InputMap FromStore(const InputMapStore& store);
    void SaveTo(InputMapStore& store) const;

    // Adds the name, or rebinds it when it exists.
    void SetButton(std::string name, InputBinding first, InputBinding second = {});
    void SetAxis(std::string name, InputBinding positive, InputBinding negative);

    const InputButton* FindButton(std::string_view name) const;
    const InputAxis* FindAxis(std::string_view name) const;
    const std::vector<InputButton>& buttons() const { return buttons_; }
    const std::vector<InputAxis>& axes() const { return axes_; }

private:
    InputButton& ButtonNamed(std::string_view name);
    InputAxis& AxisNamed(std::string_view name);
    void DefaultButtons();
    void DefaultAxes();
    void ReadEntry(const std::string& key, const std::string& value);

    std::vector<InputButton> buttons_;
    std::vector<InputAxis> axes_;
};

} // namespace pf
