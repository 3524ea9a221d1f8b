// The layout shared by the 26 information-return tables: the head of columns before a
// form's own columns (the return's indicators and the recipient block), the tail after
// them (audit stamps, TIN matching, e-mail, the row's GUID, W-9 and B-notice dates, notes)
// and the common set of indexes. Each form's definition unit puts its own columns between
// head and tail and states where it departs from this layout.
#pragma once

#include "platform/db/TableDef.h"

// Id .. Account; withCfsp puts CFSP (the program state) after Foreign.
void AddReturnHead(fvdb::TableDef& def, bool withCfsp);
// CreateDate .. BulkTinId, the first part of the tail.
void AddReturnTailAudit(fvdb::TableDef& def);
// Email .. Notes, the rest of the tail.
void AddReturnTailRest(fvdb::TableDef& def);
// The whole tail.
void AddReturnTail(fvdb::TableDef& def);
// IX_DEFAULT, IX_BULKTINID, IX_TIN, IX_NAMECONTROL, IX_APARTMENT, IX_NAME1, IX_ACCOUNT, IX_ZIP.
void AddReturnIndexes(fvdb::TableDef& def);
