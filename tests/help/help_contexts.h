// The help context numbers the program can open, collected from the program itself: the boxes
// of every registered form window (their "HelpContext" properties once the window is built),
// the forms' own help numbers in their descriptions and roll-forward checks, and - for the
// windows and dialogs that pass a number in code - the call forms found in the sources.
// Each number comes with where it was found, for the failure messages.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace helptest {

using TContexts = QMap<int, QStringList>;  // number -> where

inline void Add(TContexts& found, int number, const QString& where) {
  if (number > 0 && !found[number].contains(where)) found[number] << where;
}

// The numbers the sources pass to the help in code, by the forms of the calls and tables that
// carry them (comments left out).
inline TContexts ScanSources(const QString& root) {
  TContexts found;
  static const QRegularExpression call(
      R"(\b(?:ShowHelpContext|ShowHelpTopic|ShowProgramHelp|ShowContext|ShowPrintHelp|ShowHelp)\((\d+)\))");
  static const QRegularExpression property(R"re(setProperty\("HelpContext",\s*(\d+)\))re");
  static const QRegularExpression assign(R"(\b\w*(?:[Hh]elp)\w*\s*=\s*(\d+)\s*;)");
  static const QRegularExpression pair(
      R"re(\{\s*(?:QStringLiteral\()?"\w+"\)?\s*,\s*(\d+)\s*\})re");
  static const QRegularExpression pagePair(R"(std::pair\{\w+,\s*(\d+)\})");
  static const QRegularExpression helper(R"(\b(?:W2Hinted|W2CHinted|W2CheckBox|TextBox)\()");
  static const QRegularExpression lastArg(R"(,\s*(\d{3,4})\)\s*[,;)}]?\s*$)");
  static const QRegularExpression number(R"(\b(\d{3,4})\b)");
  const QStringList folders = {"app",   "clients",  "controls", "core",  "efile",
                               "forms", "printing", "services", "shell", "taxchild", "dialogs"};
  for (const QString& folder : folders) {
    QDirIterator it(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
      const QString rel = path.mid(root.size() + 1);
      int tableLines = 0;
      for (int i = 0; i < lines.size(); ++i) {
        const QString code = lines[i].section("//", 0, 0);
        const QString where = rel + ":" + QString::number(i + 1);
        for (const auto* re : {&call, &property})
          for (auto m = re->globalMatch(code); m.hasNext();)
            Add(found, m.next().captured(1).toInt(), where);
        if (auto m = assign.match(code); m.hasMatch() && !code.contains("kGroup"))
          Add(found, m.captured(1).toInt(), where);
        // Tables of boxes and their topics (SetHelpContexts, a constructor's topics[]).
        if (code.contains("SetHelpContexts") || code.contains("topics[]")) tableLines = 8;
        if (tableLines > 0) {
          for (auto m = pair.globalMatch(code); m.hasNext();)
            Add(found, m.next().captured(1).toInt(), where);
          --tableLines;
        }
        // Tab pages and their topics (a loop that sets each page's "HelpContext").
        const QString around = lines.mid(qMax(0, i - 5), 11).join('\n');
        if (around.contains("HelpContext"))
          for (auto m = pagePair.globalMatch(code); m.hasNext();)
            Add(found, m.next().captured(1).toInt(), where);
        // A box made by a helper that takes the topic as its last argument.
        if (helper.match(code).hasMatch()) {
          QString call = code;
          for (int j = i + 1; j < lines.size() && call.count('(') > call.count(')') && j < i + 30;
               ++j)
            call += lines[j].section("//", 0, 0);
          if (auto m = lastArg.match(call.trimmed()); m.hasMatch())
            Add(found, m.captured(1).toInt(), where);
        }
        // A page index chosen from a list or a ternary of topics.
        if (code.contains("contexts[]") || code.contains("Help[]") ||
            (code.contains("context =") && code.contains('?')))
          for (auto m = number.globalMatch(code); m.hasNext();)
            Add(found, m.next().captured(1).toInt(), where);
      }
    }
  }
  return found;
}

}  // namespace helptest
