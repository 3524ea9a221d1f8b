// The account numbers of the "Assign Account Numbers..." tool of the form windows: the first
// letter of the recipient's name and nine random digits, drawn again while the return table
// already holds the number (checked through a cursor on the table's IX_ACCOUNT index).
#pragma once

#include <QRandomGenerator>
#include <QString>
#include <functional>

namespace fvdb {
class Table;
}

namespace fvform {

// The generator of the account numbers; the tool seeds it once per run from the seed source.
QRandomGenerator& AccountNumberRandom();
// Where a run's seed comes from (the clock unless replaced, e.g. by a test).
std::function<quint32()>& AccountNumberSeedSource();
// Draws made for one return before the tool gives up on finding an unused number.
constexpr int kAccountNumberDraws = 100;
// An account number that `accounts` (a cursor on the return table with the IX_ACCOUNT index)
// does not hold yet: the first character of name1 upper-cased (none for an empty name), then a
// number from 0 to 999,999,999 written with nine digits. Empty when every draw was taken.
QString NewAccountNumber(const QString& name1, fvdb::Table& accounts);

}  // namespace fvform
