// The picture-mask language of the data-aware edits, and a QValidator over it.
//
// A picture describes what may be typed into an edit:
//   #  a digit                      ?  a letter
//   &  a letter, made upper case    @  any character
//   !  any character, upper case    ;x the character x taken literally
//   *n item   exactly n of item     *item  any number (also none) of item
//   [ ... ]   optional part         { ... }  group
//   a,b,c     alternatives (at the top level or inside [] and {})
// Every other character stands for itself (letters compared without regard to case).
// While the user types, literals the picture demands are filled in ("5551" becomes
// "555-1" under "*3{#}-*4{#}") and upper-casing placeholders convert what is typed.
// The mask only ever judges and reshapes text; it never touches data.
#pragma once

#include <QString>
#include <QValidator>
#include <QVector>
#include <memory>

namespace fvui {

class PictureMask {
 public:
  enum class Match {
    Invalid,  // no completion of the text can satisfy the picture
    Partial,  // a proper beginning of a text the picture accepts
    Complete  // the picture accepts the text as it stands (after reshaping)
  };
  struct Result {
    Match match = Match::Invalid;
    QString text;       // the text reshaped: conversions applied, demanded literals filled
    int cursor = 0;     // the cursor moved along with the filled-in literals
    int failedAt = -1;  // Invalid: index of the first character that cannot be placed
  };

  PictureMask() = default;  // the empty picture: every text is accepted unchanged
  explicit PictureMask(const QString& picture);

  QString picture() const { return picture_; }
  bool isEmpty() const { return picture_.isEmpty(); }
  // A picture that does not parse (unbalanced brackets, a dangling "*" or ";") accepts
  // every text, like the empty picture, and reports why here.
  bool isWellFormed() const { return error_.isEmpty(); }
  QString errorString() const { return error_; }

  // Judges typed text; cursor is the caret position in text (-1: at the end). Literals
  // are filled in before the character left of the caret; unless typedAtCaret says that
  // character is the only new one, also wherever else the text needs them.
  Result apply(const QString& text, int cursor = -1, bool typedAtCaret = false) const;
  // The validity query: the text as it stands, converted but without any filled-in
  // literal, is a complete value of the picture. The empty text is valid only when the
  // picture itself allows nothing.
  bool isValidValue(const QString& text) const;

  struct Instr;  // compiled form (internal)

 private:
  QString picture_;
  QString error_;
  std::shared_ptr<const QVector<Instr>> program_;
};

// A validator that lets through only text a picture can still complete, and reshapes it.
// The empty text is always let through (a field may be left blank).
class PictureValidator : public QValidator {
  Q_OBJECT
 public:
  explicit PictureValidator(const QString& picture, QObject* parent = nullptr);
  const PictureMask& mask() const { return mask_; }
  void setPicture(const QString& picture);

  State validate(QString& input, int& pos) const override;

 private:
  PictureMask mask_;
  mutable QString last_;  // the text accepted last, to tell typing from pasting
};

}  // namespace fvui
