// VerInfo: reads string values of a program file's version block. On this platform the block is a
// marked data block compiled into the executable (see VerInfo.cpp); TVerInfoRes finds it by scanning
// the file, so the main program can read its own version and the set-up program that of FV2015.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <stdexcept>

class EVerInfoError : public std::runtime_error {
 public:
  explicit EVerInfoError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class ENoVerInfoError : public std::runtime_error {
 public:
  explicit ENoVerInfoError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TVerInfoRes {
 public:
  // Key indexes of GetString.
  enum Key {
    viCompanyName = 0,
    viFileDescription,
    viProductName,
    viFileVersion,
    viInternalName,
    viOriginalFileName,
    viLegalCopyright,
    viLegalTrademarks,
    viProductVersion,
    viServicePack
  };

  // Reads the version block of fileName. Raises ENoVerInfoError when the file holds no block,
  // EVerInfoError when the file or its block cannot be read or the block has no translation.
  explicit TVerInfoRes(const QString& fileName);

  // The value of Key in the string table of the first translation; empty when the block lacks it or
  // Key is out of range.
  QString GetString(int key) const;

  quint16 LanguageId() const { return language_; }
  quint16 CodePage() const { return codePage_; }

  // The block compiled into this program (the FV2015 values), and a block built from (path, value)
  // pairs in the same layout, for the set-up program's and the tests' own files.
  static QByteArray OwnBlock();
  static QByteArray BuildBlock(const QList<QPair<QString, QString>>& entries);

 private:
  QString Value(const QString& path) const;

  QList<QPair<QString, QString>> entries_;  // the whole block, path -> value
  quint16 language_ = 0;
  quint16 codePage_ = 0;
};

// The version the system shows and compares: "ProductVersion" followed by "ServicePack".
QString FvVersionText(const TVerInfoRes& info);
