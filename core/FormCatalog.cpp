#include "core/FormCatalog.h"
