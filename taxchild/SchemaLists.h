// The lists of a form window that follow from its return table: each column of the table
// carries a role (platform/db/TableDef.h, given where core/schema declares the table), and the
// rules here turn the roles into the description's new-return defaults (zero amounts and
// counts, cleared flags, no B-notice dates), totals and 1096 figures, Account and CFSP verify
// lines, Order By items and Locate columns (with the form's noun), and into the file tables'
// roll-forward, export and print-and-mail lists.
//
// A form calls the derivation at the end of its BuildDescription / BuildFileTables. A list the
// form has already set is kept as it is (the form's own rule departs from the common one);
// a form that departs only a little adjusts the derived list after the call.
//
// What it must never do: name a form, or any column that is not in the form's own table or in
// the common return layout.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/db/TableDef.h"
#include "taxchild/FormDescription.h"
#include "taxchild/FormFileTables.h"

namespace fvform {

// Fills every list of the description that is still empty from the table of its TablePrefix
// (core/schema FindFormTable). Throws std::logic_error when the prefix names no table.
void DeriveDescriptionLists(TFormDescription& d);
// The same from a given definition.
void DeriveDescriptionLists(TFormDescription& d, const fvdb::TableDef& def);

// The common verify lines, for a form that orders them its own way.
TVerifyCheck AccountVerifyCheck();  // "IRS may require an account number (see the 'Tools' menu)"
TVerifyCheck CfspVerifyCheck();     // "A Combined Federal State Code (CFSP) may be required"

// "Recipient" from "recipient": the noun as the captions begin it.
QString CapitalNoun(const QString& noun);
// The seven Order By items, the name order captioned with the noun ("Payee Name").
QVector<TOrderByItem> NounOrderBy(const QString& noun);
// The Locate grid: the name column titled with the noun ("Payee's Name"), TIN, ID #, account,
// ZIP and extension, the CFSP code when withCfsp, and the four indicators.
QVector<TLocateColumn> NounLocateColumns(const QString& noun, bool withCfsp);

}  // namespace fvform

namespace fvfiles {

struct TFileListOptions {
  // Calculated fields the export offers besides the table's ("PSENameToUse").
  QStringList ExportExtra;
  // The second TIN's formatted field (the SecondTin column's place in print and mail).
  QMap<QString, QString> PrintAndMailAs;
  // B1Date and B2Date offered by the export.
  bool OfferBNoticeDates = true;
};

// Fills the roll-forward, export and print-and-mail lists that are still empty from the table
// of TablePrefix. Throws std::logic_error when the prefix names no table.
void DeriveFileLists(TFormFileTables& t, const TFileListOptions& options = {});
void DeriveFileLists(TFormFileTables& t, const fvdb::TableDef& def,
                     const TFileListOptions& options = {});

// The backup columns of a form whose backup file keeps the older order of the common tail: Id,
// the indicators, the recipient block up to Account, the form's `boxes`, the audit stamps and
// TIN-matching columns, then Email, W9Date, Notes, CreateDay, UpdateDay, RGuid, B1Date,
// B2Date.
QStringList BackupFieldsOlderTail(const QStringList& boxes);

}  // namespace fvfiles
