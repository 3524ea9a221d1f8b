// The e-file map of Form 1098: boxes 1 to 4 in amount codes 1 to 4, nothing at B 544-748, no
// state tax and no combined federal/state filing, and the payee's street without the apartment
// when the client suppresses apartments.
//
// What it must never do: read anything but the return's and the client's columns.
#pragma once

#include "efile/EFileMap.h"

fvefile::TEFileMap T98EFileMap();
