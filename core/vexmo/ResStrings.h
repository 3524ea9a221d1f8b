// The program's string table: user-interface texts asked for by number (the message boxes
// and ErrorAbort variants that take a resource id read their texts here). The table holds
// the texts the helper unit and its callers cite by number; a module with texts of its own
// adds them once at start-up with RegisterResStrings. An unknown number gives the empty text.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

namespace Vexmo {

// The application's title, also the title the single-instance check looks for.
constexpr int ResApplicationTitle = 100;

QString LoadResString(int id);
// Adds or replaces texts. Not for use while another thread reads the table.
void RegisterResStrings(std::initializer_list<std::pair<int, QString>> entries);

}  // namespace Vexmo
