// The W-2G types of wager and the box 3 texts. See W2GWager.h.
#include "forms/w2g/W2GWager.h"

// Turns the one-digit code of a return into its name and, with the wager amount, into the text of
// box 3. The table here is the single source: the list entries are made from it, the codes are cut
// from those entries, and a name is found by searching it. Both description functions look up the
// name first and give an empty text when there is none, then append the formatted amount.
const QVector<TWagerType>& WagerTypes() {
  static const QVector<TWagerType> types = {
      {QStringLiteral("Horses"), QStringLiteral("1")},  {QStringLiteral("Dogs"), QStringLiteral("2")},
      {QStringLiteral("Jai-alai"), QStringLiteral("3")}, {QStringLiteral("Lottery"), QStringLiteral("4")},
      {QStringLiteral("Keno"), QStringLiteral("5")},    {QStringLiteral("Bingo"), QStringLiteral("6")},
      {QStringLiteral("Slots"), QStringLiteral("7")},   {QStringLiteral("Poker"), QStringLiteral("8")},
      {QStringLiteral("Other"), QStringLiteral("9")}};
  return types;
}

QStringList WagerListEntries() {
  QStringList out;
  for (const TWagerType& t : WagerTypes()) out << t.Name + QLatin1Char('\t') + t.Code;
  return out;
}

QStringList WagerCodes() {
  QStringList out;
  // Taking the last character works only while each code is a single character.
  for (const QString& e : WagerListEntries()) out << e.right(1);
  return out;
}

QString WagerName(const QString& code) {
  // Trimming lets a code stored with blanks match, so " 7" still finds Slots.
  const QString c = code.trimmed();
  for (const TWagerType& t : WagerTypes())
    if (t.Code == c) return t.Name;
  return QString();
}

namespace w2g_wager_detail {

// Two decimals, with or without thousands separators, of a positive amount.
QString AmountDigits(fvdb::Currency amount, bool separators) {
  // Stored values count ten-thousandths: 12.3456 is stored as 123456, plus 50 and divided by 100
  // gives 1235 cents, or 12.35.
  const qint64 cents = (amount.stored() + 50) / 100;  // to the cent, amounts above zero only
  QString whole = QString::number(cents / 100);
  // Commas go in from the right so earlier insertions do not shift later places: "1234567" becomes
  // "1234,567", then "1,234,567".
  if (separators)
    for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
  return whole + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace w2g_wager_detail

QString WagerAmountText(fvdb::Currency amount) {
  if (amount <= fvdb::Currency()) return QString();
  return w2g_wager_detail::AmountDigits(amount, true);
}

QString WagerDescription(const QString& code, fvdb::Currency amount) {
  const QString name = WagerName(code);
  if (name.isEmpty()) return QString();
  // The plain cut can fall inside the amount: "Jai-alai 12,500.00" is kept as "Jai-alai 12,500".
  return (name + QLatin1Char(' ') + WagerAmountText(amount)).left(15);
}

QString PrintedWagerDescription(const QString& code, fvdb::Currency amount, int width) {
  const QString name = WagerName(code);
  if (name.isEmpty()) return QString();
  QString money = WagerAmountText(amount);
  if (money.isEmpty()) return (name + QLatin1Char(' ')).left(width);
  // Two characters are reserved for one letter of the name and the blank. At width 12,
  // 1,234,567.00 is too long, so it becomes 1234567.00 and leaves room for one letter.
  if (money.size() > width - 2) money = w2g_wager_detail::AmountDigits(amount, false);
  // An amount longer than the full width prints as asterisks, never as a shortened and therefore
  // wrong figure.
  if (money.size() > width - 2) return money.size() <= width ? money : QString(width, QLatin1Char('*'));
  const int room = width - int(money.size()) - 1;  // the name's share before the blank
  return name.left(room) + QLatin1Char(' ') + money;
}
