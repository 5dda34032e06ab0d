#pragma once
// The colours a control wears while it holds the focus are its window's
// choice (most paint a box white on blue when it is entered), but giving them
// back is the window model's: a control whose entry handler changed its
// colours gets the colours it had before once it has lost the focus, unless
// its leave handler painted it itself. So no box is left looking focused
// after the focus has gone, whatever way it went (Enter, a click, a clearing
// that sends the focus back to the first box).
//
// Used by Form when it moves the focus; a control that goes away is
// forgotten by Component's destructor.
namespace ui {

class Component;
class Control;

namespace focus_colours {

// Around the control's GotFocus handler.
void beforeEntry(const Control& c);
void afterEntry(const Control& c);
// After the control's LostFocus handler: gives its resting colours back.
void afterLeave(Control& c);
void forget(const Component* c);

}  // namespace focus_colours
}  // namespace ui
