// TIN formatting, masking and validity.
#include "core/vexmo/Tin.h"

#include <algorithm>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"

namespace Vexmo {

namespace {

// The dashed form of a padded TIN, or the empty text for "N/A" and unknown types.
QString Dashed(const QString& tinType, const QString& padded) {
  if (tinType == "EIN") return padded.left(2) + '-' + padded.right(7);
  if (tinType == "SSN") return padded.left(3) + '-' + padded.mid(3, 2) + '-' + padded.right(4);
  return QString();
}

}  // namespace

QString FormatTIN(const QString& tinType, const QString& tin, bool suppressDashes) {
  if (Trim(tin).isEmpty() || suppressDashes) return tin;
  if (tinType == "EIN" || tinType == "SSN") return Dashed(tinType, PadZeroLeft(9, tin));
  if (tinType == "N/A") return QString();
  return tin;
}

QString MaskTIN(const QString& tinType, const QString& tin) {
  if (Trim(tin).isEmpty()) return tin;
  if (tinType == "N/A") return QString();
  if (tinType == "EIN") return "XX-XXX-" + PadZeroLeft(9, tin).right(4);
  if (tinType == "SSN") return "XXX-XX-" + PadZeroLeft(9, tin).right(4);
  return tin;
}

QString FormatTINOrPlaceholder(const QString& tinType, const QString& tin, bool thirdPartySickPay,
                               bool appliedFor, bool suppressDashes) {
  if (suppressDashes) return tin;
  QString result;
  if (!tin.isEmpty()) result = Dashed(tinType, PadZeroLeft(9, tin));
  if (result.isEmpty() && !thirdPartySickPay) result = appliedFor ? "APPLIED FOR" : "000-00-0000";
  return result;
}

bool IsInvalidTIN(const QString& tin) {
  // Judged in place (a verify run asks it of every return): the text trimmed of control
  // characters and spaces, its first nine characters kept.
  qsizetype begin = 0;
  qsizetype end = tin.size();
  while (begin < end && tin.at(begin).unicode() <= ' ') ++begin;
  while (end > begin && tin.at(end - 1).unicode() <= ' ') --end;
  const qsizetype kept = std::min<qsizetype>(end - begin, 9);
  if (kept >= 1 && kept <= 8) return true;
  // Nine times the same digit, as given (not trimmed).
  if (tin.size() == 9 && tin.at(0) >= u'0' && tin.at(0) <= u'9' &&
      std::all_of(tin.cbegin(), tin.cend(), [&](QChar c) { return c == tin.at(0); }))
    return true;
  for (qsizetype i = begin; i < begin + kept; ++i)
    if (tin.at(i) < u'0' || tin.at(i) > u'9') return true;
  return false;
}

}  // namespace Vexmo
