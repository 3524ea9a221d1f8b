// The form catalog's constant rows and their look-ups. See FormCatalog.h.
#include "core/FormCatalog.h"

// clang-format off
const char* const FormCatalog[FormCatalogRows][FormCatalogColumns] = {
  {"1099-MISC", "T00A", "T00A", "1", "1", "1", "1099misc", "1"},
  {"1099-DIV",  "T001", "T001", "1", "1", "1", "1099div",  "1"},
  {"1099-INT",  "T006", "T006", "1", "1", "1", "1099int",  "1"},
  {"1099-K",    "T0MC", "T0MC", "1", "1", "1", "1099k",    "1"},
  {"1099-OID",  "T00D", "T00D", "1", "1", "1", "1099oid",  "1"},
  {"1099-PATR", "T007", "T007", "1", "1", "1", "1099patr", "1"},
  {"1099-A",    "T004", "T004", "1", "1", "1", "1099a",    "0"},
  {"1099-B",    "T00B", "T00B", "1", "1", "1", "1099b",    "1"},
  {"1099-C",    "T005", "T005", "1", "1", "1", "1099c",    "0"},
  {"1099-CAP",  "T00P", "T00P", "1", "1", "1", "1099cap",  "0"},
  {"1099-G",    "T00F", "T00F", "1", "1", "1", "1099g",    "0"},
  {"1099-Q",    "T00Q", "T00Q", "1", "1", "1", "1099q",    "0"},
  {"1099-R",    "T009", "T009", "1", "1", "1", "1099r",    "0"},
  {"1099-S",    "T00S", "T00S", "1", "1", "1", "1099s",    "0"},
  {"1099-LTC",  "T00T", "T00T", "1", "1", "1", "1099ltc",  "0"},
  {"1099-SA",   "T00M", "T00M", "1", "1", "1", "1099sa",   "0"},
  {"1098",      "T003", "T003", "1", "1", "1", "1098",     "0"},
  {"1098-C",    "T00X", "T00X", "1", "1", "1", "1098c",    "0"},
  {"1098-E",    "T002", "T002", "1", "1", "1", "1098e",    "0"},
  {"1098-T",    "T008", "T008", "1", "1", "1", "1098t",    "0"},
  {"3921",      "T00N", "T00N", "0", "1", "1", "3921",     "0"},
  {"3922",      "T00Z", "T00Z", "0", "1", "1", "3922",     "0"},
  {"5498",      "T00L", "T00L", "1", "1", "1", "5498",     "0"},
  {"5498-ESA",  "T00V", "T00V", "1", "1", "1", "5498esa",  "0"},
  {"5498-SA",   "T00K", "T00K", "1", "1", "1", "5498sa",   "0"},
  {"W-2",       "T0W2", "T0W2", "0", "1", "2", "^w2",      "0"},
  {"W-2C",      "TW2C", "TW2C", "0", "1", "2", "^w2",      "0"},
  {"W-2G",      "T00W", "T00W", "1", "0", "1", "^w2g",     "1"},
  {"W3",        "",     "",     "0", "0", "0", "",         "0"},
  {"1096",      "",     "",     "0", "0", "0", "",         "0"},
  {"1095-B",    "T5BM", "T5BM", "0", "1", "3", "1095b",    "0"},
  {"1095-C",    "T5CM", "T5CM", "0", "1", "3", "1095c",    "0"},
};

const char* const FormCatalogIdentity[FormCatalogRows][FormIdentityColumns] = {
  {"TfvMISC",    "A",  "PasswordA"},
  {"TfvDIVI",    "1",  "Password1"},
  {"TfvINT",     "6",  "Password6"},
  {"TfvK",       "MC", "PasswordMC"},
  {"TfvOID",     "D",  "PasswordD"},
  {"TfvPATR",    "7",  "Password7"},
  {"TfvA",       "4",  "Password4"},
  {"TfvB",       "B",  "PasswordB"},
  {"TfvC",       "5",  "Password5"},
  {"TfvCAP",     "P",  "PasswordP"},
  {"TfvG",       "F",  "PasswordF"},
  {"TfvQ",       "Q",  "PasswordQ"},
  {"TfvR",       "9",  "Password9"},
  {"TfvS",       "S",  "PasswordS"},
  {"TfvLTC",     "T",  "PasswordT"},
  {"TfvMSA",     "M",  "PasswordM"},
  {"TfvT98",     "3",  "Password3"},
  {"TfvT98C",    "X",  "PasswordX"},
  {"TfvT98E",    "2",  "Password2"},
  {"TfvT98T",    "8",  "Password8"},
  {"Tfv3921",    "N",  "PasswordN"},
  {"Tfv3922",    "Z",  "PasswordZ"},
  {"Tfv5498",    "L",  "PasswordL"},
  {"Tfv5498ESA", "V",  "PasswordV"},
  {"Tfv5498MSA", "K",  "PasswordK"},
  {"TfvW2",      "",   "PasswordW2"},
  {"TfvW2C",     "",   "PasswordW2C"},
  {"TfvW2G",     "W",  "PasswordW"},
  {"",           "",   ""},
  {"",           "",   ""},
  {"Tfv1095B",   "",   "Password5BM"},
  {"Tfv1095C",   "",   "Password5CM"},
};

const char* const FormCatalogDetail[FormCatalogDetailRows][FormCatalogDetailColumns] = {
  {"1095-B", "T5BD", "T5BD", "1"},
  {"1095-C", "T5CD", "T5CD", "1"},
};
// clang-format on

QString FormCatalogText(int index, int column) {
  if (index < 0 || index >= FormCatalogRows || column < 0 || column >= FormCatalogColumns)
    return {};
  return QString::fromLatin1(FormCatalog[index][column]);
}

QString FormCatalogDetailText(int row, int column) {
  if (row < 0 || row >= FormCatalogDetailRows || column < 0 || column >= FormCatalogDetailColumns)
    return {};
  return QString::fromLatin1(FormCatalogDetail[row][column]);
}

QString FormCatalogIdentityText(int index, int column) {
  if (index < 0 || index >= FormCatalogRows || column < 0 || column >= FormIdentityColumns)
    return {};
  return QString::fromLatin1(FormCatalogIdentity[index][column]);
}

int FormCatalogIndexOfClass(const QString& className) {
  if (className.isEmpty()) return -1;
  for (int i = 0; i < FormCatalogRows; ++i)
    if (className == QLatin1String(FormCatalogIdentity[i][fxClassName])) return i;
  return -1;
}

int FormCatalogIndexOfName(const QString& name) {
  int found = -1;
  for (int i = 0; i < FormCatalogRows; ++i)
    if (name == QLatin1String(FormCatalog[i][fcName])) found = i;
  return found;
}

int FormCatalogIndexOfPrefix(const QString& prefix) {
  if (prefix.isEmpty()) return -1;
  for (int i = 0; i < FormCatalogRows; ++i)
    if (prefix.compare(QLatin1String(FormCatalog[i][fcPrefix]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int FormCatalogDetailIndexOfPrefix(const QString& prefix) {
  if (prefix.isEmpty()) return -1;
  for (int i = 0; i < FormCatalogDetailRows; ++i)
    if (prefix.compare(QLatin1String(FormCatalogDetail[i][fcPrefix]), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}
