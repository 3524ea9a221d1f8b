// The password scrambler TEncrypt: turns a password into a scrambled text of the same
// length and back with a 16-bit autokey stream. It hides stored passwords from casual
// reading; it is not encryption and must never be used where secrecy matters.
//
// Texts are single-byte. The QString interface reads each character as its Windows-1252
// byte (characters outside that code page become "?", as an ANSI conversion would) and
// gives each resulting byte back as its Windows-1252 character; the five bytes that code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the code points of the
// same value, so every one of the 256 bytes round-trips through a QString and a database
// text column. The byte interface (ScrambleBytes/UnscrambleBytes) works on raw bytes.
// Texts of any length are handled (the system passes at most 32 characters).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

enum TMode { MODE_ENCRYPT = 0, MODE_DECRYPT = 1 };

class TEncrypt : public QObject {
  Q_OBJECT

 public:
  // The configuration values of the scheme, the same throughout the system: every
  // stored password written with one set is read with the same set.
  static constexpr quint16 Multiplier = 52845;
  static constexpr quint16 Addend = 22719;
  static constexpr quint16 DefaultKey = 47111;  // set by the constructor
  static constexpr quint16 FormKey = 1911;      // set by every form window before use

  explicit TEncrypt(QObject* owner = nullptr);

  quint16 Key() const { return FKey; }
  void SetKey(quint16 value);
  QString InString() const { return FInString; }
  void SetInString(const QString& value);
  // InString transformed with Key in the direction of Mode. Writing stores the computed
  // value and ignores the value given.
  QString OutString() const;
  void SetOutString(const QString& value);
  TMode Mode() const { return FMode; }
  void SetMode(TMode value) { FMode = value; }

  QString ScrambleText(const QString& text) const { return Scramble(text, FKey); }
  QString UnscrambleText(const QString& text) const { return Unscramble(text, FKey); }

  // The transformations; neither touches Key.
  static QString Scramble(const QString& text, quint16 startKey);
  static QString Unscramble(const QString& text, quint16 startKey);
  static QByteArray ScrambleBytes(const QByteArray& text, quint16 startKey);
  static QByteArray UnscrambleBytes(const QByteArray& text, quint16 startKey);

  // The single-byte reading of a text used above, and back.
  static QByteArray ToAnsi(const QString& text);
  static QString FromAnsi(const QByteArray& bytes);

 private:
  QString Compute() const;

  quint16 FKey = DefaultKey;
  QString FInString;
  QString FOutString;  // last computed value; reading OutString always recomputes
  TMode FMode = MODE_ENCRYPT;
};
