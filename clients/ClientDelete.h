// Removal of one client's data: its row of Client, its state ids, its rows of the shared W-3c,
// 1094-C and ALE group tables and every per-client return table. All of it goes in one
// transaction of the current-year database: either nothing of the client remains or
// everything stays as it was. The id is bound as a value; as a table-name part it is checked
// by the engine (capital letters and digits, at most 8).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TFVDM;

namespace fvclients {

// The per-client table names of a client (those that may exist), in the order they go.
QStringList ClientTableNames(const QString& id);

// Removes everything of the client (rows, state ids, ALE members, tables, the Client row) in
// one transaction; on any failure the transaction is rolled back and the error goes on.
void DeleteClientData(TFVDM& dm, const QString& id);

// Called after each step of DeleteClientData with the step's description (tests make a
// step fail here). Empty in the program.
extern std::function<void(const QString& step)> DeleteClientStepHook;

}  // namespace fvclients
