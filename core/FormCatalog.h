// The form catalog: the constant table that names every form type the program handles,
// one row per form index (the Tag of each form window), the identity beside each row (window
// class, type of return, password column: the one key a form module takes its names from),
// and the detail tables of the two health-coverage forms. It lives in core/ rather than with the main window because the
// data module and the schema read it too. Read-only data: nothing ever writes it.
#pragma once

#include <QString>

constexpr int FormCatalogRows = 32;
constexpr int FormCatalogColumns = 8;
constexpr int FormCatalogDetailRows = 2;
constexpr int FormCatalogDetailColumns = 4;

// Columns of a catalog row.
enum FormCatalogColumn {
  fcName = 0,         // display name ("1099-MISC")
  fcPrefix1 = 1,      // table prefix, read by the active-forms window and the activity report
  fcPrefix = 2,       // table prefix, the column every other reader uses
  fcTinMatching = 3,  // "1" when IRS TIN matching applies
  fcEDelivery = 4,    // e-delivery flag (no effect)
  fcKind = 5,         // "1" IRS, "2" SSA, "3" health coverage, "0" summary
  fcIrsPageKey = 6,   // key of the form's IRS page; a leading "^" is dropped
  fcBNotices = 7      // "1" when the form has B-notices
};

// Form indexes (row numbers of the catalog).
enum FormIndex {
  fi1099MISC = 0,
  fi1099DIV = 1,
  fi1099INT = 2,
  fi1099K = 3,
  fi1099OID = 4,
  fi1099PATR = 5,
  fi1099A = 6,
  fi1099B = 7,
  fi1099C = 8,
  fi1099CAP = 9,
  fi1099G = 10,
  fi1099Q = 11,
  fi1099R = 12,
  fi1099S = 13,
  fi1099LTC = 14,
  fi1099SA = 15,
  fi1098 = 16,
  fi1098C = 17,
  fi1098E = 18,
  fi1098T = 19,
  fi3921 = 20,
  fi3922 = 21,
  fi5498 = 22,
  fi5498ESA = 23,
  fi5498SA = 24,
  fiW2 = 25,
  fiW2C = 26,
  fiW2G = 27,
  fiW3 = 28,    // summary: no window, no table
  fi1096 = 29,  // summary: no window, no table
  fi1095B = 30,
  fi1095C = 31
};

// The identity columns of a catalog row, kept beside the catalog itself (same row numbers):
// what a form module takes its names from, so that no form types them twice.
constexpr int FormIdentityColumns = 3;
enum FormIdentityColumn {
  fxClassName = 0,      // class name of the form window ("TfvMISC")
  fxTypeOfReturn = 1,   // type-of-return code of the form's e-file records ("A"); "" for the
                        // SSA and health-coverage forms and the summaries
  fxPasswordColumn = 2  // the Client table's column of the form's password ("PasswordA")
};

// The tables themselves, as plain ASCII texts; empty cells are "".
extern const char* const FormCatalog[FormCatalogRows][FormCatalogColumns];
extern const char* const FormCatalogIdentity[FormCatalogRows][FormIdentityColumns];
extern const char* const FormCatalogDetail[FormCatalogDetailRows][FormCatalogDetailColumns];

// The text at (index, column); empty when either is out of range.
QString FormCatalogText(int index, int column);
QString FormCatalogDetailText(int row, int column);
QString FormCatalogIdentityText(int index, int column);

// The form index whose window class name equals className exactly; -1 when none or empty.
int FormCatalogIndexOfClass(const QString& className);

// The form index whose display name equals name exactly, searching all rows and taking
// the last match; -1 when none.
int FormCatalogIndexOfName(const QString& name);

// The form index whose table prefix (column 2) equals prefix, ignoring case as table names
// do; -1 when none or when prefix is empty (the summaries have no prefix).
int FormCatalogIndexOfPrefix(const QString& prefix);

// The detail row whose table prefix (column 2) equals prefix, ignoring case; -1 when none.
int FormCatalogDetailIndexOfPrefix(const QString& prefix);
