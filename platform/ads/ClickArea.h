#pragma once
// The button that makes an object clickable: its own, or a new one that draws
// nothing and covers the object's widget (or 100 x 100 units without one).
namespace pf {

class Button;
class GameObject;

Button& ClickButtonOf(GameObject& object);

} // namespace pf
