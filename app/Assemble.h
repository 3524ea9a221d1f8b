// The assembly of FV2015: everything the program is made of beyond the shell, made known to the
// shell before it starts. main() and the tests of the program's wiring call the same function,
// so a test drives the program exactly as a user gets it.
//
// What it must never do: start anything (no window is shown and no database opened here), or
// depend on the process's command line or environment.
#pragma once

#include "shell/Startup.h"

// Registers the form windows, the e-file windows, the backup, forms-shop, service-pack and
// integrated-browser runners and the client hooks of the form windows, and fills `options`
// with the start-up window list in its order.
void AssembleFV2015(TStartupOptions& options);
