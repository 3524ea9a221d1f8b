// VerInfo: reads string values of a program file's version block. On this platform the block is a
// marked data block compiled into the executable (see VerInfo.cpp); TVerInfoRes finds it by
// scanning the file, so the set-up program can read the version of FV2015. The running program
// reads its own block from memory (Own()): it never reads its whole program file to learn its
// version.
#pragma once

#include <QByteArray>
#include <QIODevice>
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

  // Reads the version block of fileName: the file is read piece by piece only up to the end of
  // its first block. Raises ENoVerInfoError when the file holds no block, EVerInfoError when the
  // file or its block cannot be read or the block has no translation.
  explicit TVerInfoRes(const QString& fileName);

  // The block compiled into this program, parsed once on first use (the same values a scan of
  // the program's own file finds).
  static const TVerInfoRes& Own();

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
  TVerInfoRes() = default;
  // Parses `data`, which starts with the block's marker; `name` is the source named in errors.
  void Load(const QByteArray& data, const QString& name);
  QString Value(const QString& path) const;

  QList<QPair<QString, QString>> entries_;  // the whole block, path -> value
  quint16 language_ = 0;
  quint16 codePage_ = 0;
};

namespace verinfo_detail {
// The bytes of `file` from its first `marker` on (the marker and at most 64 KiB after it), read
// `chunkSize` bytes at a time and no further; empty when the file holds no marker, with
// `*readFailed` set when reading stopped on an error rather than at the end.
QByteArray ReadFromMarker(QIODevice& file, const QByteArray& marker, bool* readFailed,
                          qint64 chunkSize = qint64(1) << 20);
}  // namespace verinfo_detail

// The version the system shows and compares: "ProductVersion" followed by "ServicePack".
QString FvVersionText(const TVerInfoRes& info);
