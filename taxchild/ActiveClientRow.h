// The active client's row of the data module's Client table, for the form-window base's own
// use: the table is opened when needed and positioned on ActiveClientId by its primary index
// (the index in use is kept). A client that cannot be found ends the operation with an error.
#pragma once

namespace fvdb {
class Table;
}

fvdb::Table& ActiveClientRow();
