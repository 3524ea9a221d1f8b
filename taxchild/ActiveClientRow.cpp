// The active client's row.
#include "taxchild/ActiveClientRow.h"

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "shell/Main.h"

// Returns the Client table standing on the row of ActiveClientId, left untouched when it is
// already browsing that row and otherwise positioned by findKey.
fvdb::Table& ActiveClientRow() {
  if (!FVDM) Vexmo::ErrorAbort(QStringLiteral("No client is active"));
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  if (client.state() == fvdb::DatasetState::Browse && !client.isEmpty() &&
      client.fieldByName(QStringLiteral("Id")).asString() == ActiveClientId) {
    return client;
  }
  const QString saved = client.indexName();
  client.setIndexName(QStringLiteral("CLIENT"));
  const bool found = client.findKey({ActiveClientId});
  // Set back before found is tested, so a failed search also leaves the former index in use.
  client.setIndexName(saved);
  if (!found) {
    Vexmo::ErrorAbort(QStringLiteral("Unexpected error locating client ") + ActiveClientId +
                      QStringLiteral("\r\nPlease try again"));
  }
  return client;
}
