// The keyboard and focus behaviour shared by all data-entry windows: Enter as Tab, the
// automatic advance of full fixed-length fields (those tagged 65535: TINs, ZIP codes,
// dates, codes), select-all on entry, the mouse cursor following the focus, disabling a
// panel's controls, firing another window's accelerator, and the Caps Lock state where the
// system lets us read it. Nothing here changes data; it only moves focus and the cursor.
#pragma once

#include <QChar>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>

class QWidget;

namespace Vexmo {

// The marker of fields that move on by themselves when their last character is typed.
constexpr int AutoAdvanceTag = 65535;

// A control's Tag: the data-aware edit's own, else the widget property "tag" (0 when unset).
int ControlTag(const QWidget* control);
void SetControlTag(QWidget* control, int tag);

// The form's active control (its focus child), or nullptr.
QWidget* ActiveControl(QWidget* form);
// Moves the focus to the next control of the form in tab order (wrapping around).
void FocusNextControl(QWidget* form);

// Called from a data-entry window's key preview with the typed character. Enter (13) with
// enterIsTab set: the key is cleared (QChar(0): the control must not see it) and the focus
// moves on. Otherwise with autoReturn set and any key but Backspace: an edit tagged 65535
// that is one character short of its maximum length passes the focus on - a plain edit at
// once, a data-aware edit after the key has been typed. Nothing happens in a memo or when
// the form has no active control.
void EnterAsTab(QWidget* form, QChar& key, bool enterIsTab, bool autoReturn);
// Runs EnterAsTab for every key typed in the form's controls, reading the two settings at
// each key; a cleared key is swallowed. The preview ends with the form.
void InstallEnterAsTab(QWidget* form, std::function<bool()> enterIsTab,
                       std::function<bool()> autoReturn);

// Where SnapCursorToEditEnd moves the cursor for an edit occupying `globalRect`: its right
// end at its vertical centre, when the cursor lies strictly between its left and right
// edges and strictly within one control height of its vertical centre; else nothing.
std::optional<QPoint> CursorSnapPoint(const QRect& globalRect, const QPoint& cursor);
void SnapCursorToEditEnd(QWidget* control);
// Where the pointer goes when a key has been handled in the form: the right end of the form's
// active edit (a number box stands for its inner edit) by CursorSnapPoint; else nothing.
std::optional<QPoint> EditEndCursorPoint(QWidget* form, const QPoint& cursor);
// At the release of every key typed in the form's controls the pointer follows the focus to
// the end of the active edit (EditEndCursorPoint). The follow ends with the form.
void InstallCursorFollow(QWidget* form);
void CenterCursorOn(QWidget* control);
void SetCursorAt(QWidget* control, int x, int y);  // client coordinates

// Every line edit (plain, masked, data-aware) of the form: select all when entered from
// the keyboard as `flag` says, caret at the start, no selection.
void SetEditsAutoSelect(QWidget* form, bool flag);
// Every control inside the container, at any depth, enabled = !disable; the container
// itself is not changed.
void DisableChildControls(QWidget* container, bool disable);
// Fires, after the current event, the accelerator Alt+key of the window: the button whose
// mnemonic is the key is clicked, a label's buddy takes the focus. Nothing when the window
// is gone or has no such accelerator.
void PostAltKey(QWidget* window, int key);
// The same, at once; true when an accelerator fired.
bool FireAccelerator(QWidget* window, int key);

// Caps Lock as the keyboard's indicator shows it; nullopt when the system does not tell.
std::optional<bool> CapsLockState();
bool IsCapsLockOn();  // false when unknown

// Makes the data-aware capitalising edits use ProperCase of this unit. Called at start-up
// (SetEditsAutoSelect also makes sure of it).
void InstallControlHooks();

}  // namespace Vexmo
