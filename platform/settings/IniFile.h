// An INI file on disk (such as "ADS.INI" in the program folder): typed reads from the copy in
// memory, and writes that behave like registry writes - each one is on disk when the call
// returns. A write locks the file (a lock file beside it), re-reads it, applies the change and
// replaces the file atomically (temporary file + rename), so two writers, in one process or in
// two, never lose each other's values or leave a half-written file. A Batch groups many writes
// into one such cycle. Lines the reader does not understand are kept as they are.
// It never deletes a section and never interprets a value as a path or a command.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/settings/IniDocument.h"
#include "platform/settings/SettingsError.h"

namespace fvsettings {

class FileLock;

class IniFile {
 public:
  // Reads the file when it exists (a missing file is an empty one). Throws SettingsError
  // when the file exists but cannot be read.
  explicit IniFile(const QString& path);
  virtual ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  QString path() const { return path_; }
  // Files written from now on are readable and writable by their owner only.
  void setPrivate(bool ownerOnly) { private_ = ownerOnly; }

  // Re-reads the file (another object or process may have written it).
  void reload();

  // --- reads. Section and value names compare without regard to case; the name "" is the
  // unnamed default value of a section.
  virtual bool sectionExists(const QString& section) const;
  bool valueExists(const QString& section, const QString& name) const;
  QStringList sectionNames() const;
  QStringList valueNames(const QString& section) const;
  QString readString(const QString& section, const QString& name,
                     const QString& defaultValue = QString()) const;
  // Decimal text (a typed value is read as its number); the default when missing or not a
  // number in the 32-bit range.
  int readInteger(const QString& section, const QString& name, int defaultValue) const;
  // An integer, non-zero meaning true; the default when missing or not a number.
  bool readBool(const QString& section, const QString& name, bool defaultValue) const;
  // A typed 32-bit value; the default when missing. Throws SettingsError when the stored
  // value is not of the typed kind.
  quint32 readDword(const QString& section, const QString& name, quint32 defaultValue) const;

  // --- writes; the section is created when first written. Throw SettingsError when the file
  // cannot be written or a name holds a line break.
  void writeString(const QString& section, const QString& name, const QString& value);
  void writeInteger(const QString& section, const QString& name, int value);  // decimal
  void writeBool(const QString& section, const QString& name, bool value);    // "1" / "0"
  void writeDword(const QString& section, const QString& name, quint32 value);
  void deleteValue(const QString& section, const QString& name);
  void createSection(const QString& section);  // exists afterwards, even with no values

  // Groups writes: the file stays locked from construction to commit (or destruction) and is
  // written once. Reads inside a batch see its writes. commit() reports a failed write; the
  // destructor of an uncommitted batch still writes, but can only log a failure.
  class Batch {
   public:
    explicit Batch(IniFile& file);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void commit();

   private:
    IniFile* file_;
    bool done_ = false;
  };

 protected:
  // The form every section name is compared and stored in.
  virtual QString normalizeSection(const QString& section) const;
  const IniDocument& document() const { return doc_; }

 private:
  void mutate(const std::function<bool(IniDocument&)>& change);
  void lock();
  void unlock();
  void load();
  void save();

  QString path_;
  IniDocument doc_;
  bool private_ = false;
  int batchDepth_ = 0;
  bool dirty_ = false;
  std::unique_ptr<FileLock> lock_;
};

}  // namespace fvsettings
