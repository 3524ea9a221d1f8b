// The text of an INI file as an editable document: sections of named values, kept with
// every line the reader does not understand (comments, blank lines, stray text) in its
// place, so that rewriting a file changes only the values that were written.
//
// File form (UTF-8, the line ending of the file it was read from):
//   [Section\Sub]           a section; names compare without regard to case
//   Name=text               a text value; blanks around name and value are not part of them
//   "Name=with""quote"=x    a name that needs it is quoted, an inner quote doubled
//   @=text                  the unnamed default value of the section (name "")
//   Name=" text "           a value with outer blanks or a leading quote is quoted
//   Name=b64:TGluZQpUd28=   a value holding line breaks or control characters (base64 of UTF-8)
//   Name=dword:0000000a     a typed 32-bit value (hexadecimal)
// Values before the first section header belong to the section "".
// It never touches the disk; IniFile does that.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace fvsettings {

struct IniValue {
  QString text;  // the text of a text value
  bool isDword = false;
  quint32 dword = 0;  // the number of a typed value

  static IniValue ofText(const QString& t) { return IniValue{t, false, 0}; }
  static IniValue ofDword(quint32 v) { return IniValue{QString(), true, v}; }
  bool operator==(const IniValue& o) const {
    return isDword == o.isDword && (isDword ? dword == o.dword : text == o.text);
  }
};

class IniDocument {
 public:
  IniDocument();

  // Reads file bytes: UTF-8 (with or without a byte-order mark); bytes that are not valid
  // UTF-8 are read as Latin-1. Never fails: a line that is not understood is kept as it is.
  static IniDocument parse(const QByteArray& bytes);
  QByteArray serialize() const;

  // --- reading (section and value names compare without regard to case)
  bool hasSection(const QString& section) const;
  QStringList sectionNames()
      const;  // file order, the spelling first written; "" when it has values
  QStringList valueNames(const QString& section) const;  // file order; "" is the default value
  std::optional<IniValue> value(const QString& section, const QString& name) const;

  // --- writing; each returns whether the document changed.
  // Throws SettingsError for a name that holds a line break or another control character.
  bool setValue(const QString& section, const QString& name, const IniValue& value);
  bool removeValue(const QString& section, const QString& name);
  bool addSection(const QString& section);  // an empty section (a header alone)

  // The line forms, exposed for tests of the escaping.
  static QString encodeName(const QString& name);
  static QString encodeValue(const IniValue& value);
  static IniValue decodeValue(const QString& raw);

 private:
  struct Line {
    bool isValue = false;
    QString raw;   // the line as read or as last written
    QString name;  // value lines: the decoded name
    IniValue value;
  };
  struct Section {
    QString name;
    bool hasHeader = false;  // false only for the lines before the first header
    QString headerRaw;
    QVector<Line> lines;
  };

  Section* findSection(const QString& name);
  const Section* findSection(const QString& name) const;
  Line* findLine(const QString& section, const QString& name);
  Section& ensureSection(const QString& name);
  static QString encodeSectionHeader(const QString& name);

  QVector<Section> sections_;  // [0] is the headerless start of the file
  QString eol_ = QStringLiteral("\n");
  bool bom_ = false;
};

}  // namespace fvsettings
