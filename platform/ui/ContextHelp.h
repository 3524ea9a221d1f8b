// F1 everywhere, by the rule every desktop user knows: a press opens the help topic of the
// focused control, else of the nearest parent that has one, else of its window or dialog (a
// dialog without one answers with the window it was opened from, a message box of its own with
// the control the cursor was in when it came up). A control, a box, a page, a
// window or a dialog names its topic by its property "HelpContext" (a context number of the
// user guide); nothing else is needed for F1 to find it. A press that finds no topic at all
// still answers: the launcher is asked with 0 and opens the help's contents.
//
// What it must never do: leave a press of F1 unanswered, answer one press twice, or take F1
// with a modifier (Alt+F1 and Shift+F1 belong to their own commands).
#pragma once

#include <QPointer>
#include <functional>
#include <initializer_list>
#include <utility>

class QTabWidget;
class QWidget;

namespace fvui {

// The topic of a press at `widget`: its own "HelpContext", else that of the nearest widget
// around it, across a dialog's edge into the window that owns it; 0 when none has one.
int HelpContextAt(const QWidget* widget);

// The same walk, stopping before `limit` (the window a control's own topic is asked within):
// a control's own or its box's topic, never the window's; 0 when none.
int HelpContextWithin(const QWidget* widget, const QWidget* limit);

// Gives each widget its topic (its "HelpContext" property).
void SetHelpContexts(std::initializer_list<std::pair<QWidget*, int>> topics);

// A window whose pages have topics of their own: the window's topic follows the page shown, so
// that F1 outside the pages (on the window's buttons, on the window itself) opens the page's
// topic too, as the window's Help button does. A page without one leaves the window's own.
void FollowPageTopics(QWidget* window, QTabWidget* pages);

// What opens a topic (the program's help launcher); 0 asks for the contents.
using HelpLauncher = std::function<void(int context)>;

// Puts the rule on the application: every plain F1 from now on goes to `launcher` with the
// topic of the focused control (HelpContextAt). An empty launcher takes the rule off again.
void SetContextHelpLauncher(HelpLauncher launcher);

// Opens the topic of `widget` as F1 there does; false when no launcher is set.
bool ShowContextHelp(const QWidget* widget);

}  // namespace fvui
