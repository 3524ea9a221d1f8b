// Picture masks: for each picture the windows use, which texts are complete values,
// which are a beginning that typing can still finish, and which are refused; how typing
// fills in demanded literals and converts case; and the validator inside a line edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/MaskPicture.h"

using fvui::PictureMask;
using fvui::PictureValidator;
using M = PictureMask::Match;

namespace {

const char* kClientId = "*{#,&}";
const char* kTin = "{*9#}";
const char* kYear = "19{##},20[0{#},1[0,1,2,3,4,5]]";
const char* kPhone = "{(*3{#}) ,*3{#}-, }*3{#}-*4{#}";
const char* kMailerId = "{0,1,2,3,4,5,6,7,8}{#####},9{########}";
const char* kDistCode =
    "{5,9,E,F,N,Q,R,S,T},1[8,B,D,K,L,P],2[8,B,D,K,P],3[D],4[8,A,B,D,G,H,K,L,P],6[W],"
    "7[A,B,D,K],8[1,2,4,B,J,K],A[4,7],B[1,2,4,7,8,G,L,P,U],D[1,2,3,4,7],G[4,B,K],H[4],"
    "J[8,P],K[1,2,4,7,8,G],L[1,4,B],P[1,2,4,B,J],U[B],W[6]";

struct ValueCase {
  const char* picture;
  const char* text;
  bool valid;  // the validity query: a complete value as it stands
};

class MaskValidity : public ::testing::TestWithParam<ValueCase> {};

TEST_P(MaskValidity, ValidityQuery) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(PictureMask(c.picture).isValidValue(c.text), c.valid)
      << c.picture << " on \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MaskValidity,
    ::testing::Values(
        // Client id: digits and letters only, any number of them.
        ValueCase{kClientId, "ABC123", true}, ValueCase{kClientId, "abc", true},
        ValueCase{kClientId, "", true}, ValueCase{kClientId, "AB-1", false},
        ValueCase{kClientId, "A B", false},
        // TIN: exactly nine digits.
        ValueCase{kTin, "123456789", true}, ValueCase{kTin, "12345678", false},
        ValueCase{kTin, "1234567890", false}, ValueCase{kTin, "12-3456789", false},
        ValueCase{kTin, "", false},
        // Reporting year: 19xx, 200x, 2010..2015 (the picture's optional tail also lets
        // "20" and "201" stand as complete values).
        ValueCase{kYear, "1900", true}, ValueCase{kYear, "1999", true},
        ValueCase{kYear, "2000", true}, ValueCase{kYear, "2009", true},
        ValueCase{kYear, "2015", true}, ValueCase{kYear, "2016", false},
        ValueCase{kYear, "2020", false}, ValueCase{kYear, "1899", false},
        ValueCase{kYear, "19", false}, ValueCase{kYear, "200", false}, ValueCase{kYear, "20", true},
        ValueCase{kYear, "201", true},
        // Telephone: "(999) " or "999-" or " ", then 999-9999.
        ValueCase{kPhone, "(555) 123-4567", true}, ValueCase{kPhone, "555-123-4567", true},
        ValueCase{kPhone, " 123-4567", true}, ValueCase{kPhone, "5551234567", false},
        ValueCase{kPhone, "123-4567", false}, ValueCase{kPhone, "(555)123-4567", false},
        ValueCase{kPhone, "555-123-45678", false}, ValueCase{kPhone, "555-12a-4567", false},
        // Mailer id: six digits not starting with 9, or nine starting with 9.
        ValueCase{kMailerId, "123456", true}, ValueCase{kMailerId, "012345", true},
        ValueCase{kMailerId, "912345678", true}, ValueCase{kMailerId, "912345", false},
        ValueCase{kMailerId, "123456789", false}, ValueCase{kMailerId, "12345", false},
        ValueCase{kMailerId, "A23456", false},
        // Service type id: three digits.
        ValueCase{"###", "123", true}, ValueCase{"###", "12", false},
        ValueCase{"###", "1234", false}, ValueCase{"###", "12A", false},
        // Delivery point: one or two digits.
        ValueCase{"#[#]", "1", true}, ValueCase{"#[#]", "12", true},
        ValueCase{"#[#]", "123", false}, ValueCase{"#[#]", "", false},
        // Telephone with extension: 10 to 15 digits.
        ValueCase{"*10#[#[#[#[#[#]]]]]", "1234567890", true},
        ValueCase{"*10#[#[#[#[#[#]]]]]", "123456789012345", true},
        ValueCase{"*10#[#[#[#[#[#]]]]]", "123456789", false},
        ValueCase{"*10#[#[#[#[#[#]]]]]", "1234567890123456", false},
        // Distribution code: a single code or an allowed pair.
        ValueCase{kDistCode, "7", true}, ValueCase{kDistCode, "7D", true},
        ValueCase{kDistCode, "5", true}, ValueCase{kDistCode, "G", true},
        ValueCase{kDistCode, "GB", true}, ValueCase{kDistCode, "59", false},
        ValueCase{kDistCode, "1C", false}, ValueCase{kDistCode, "X", false},
        ValueCase{kDistCode, "7DD", false},
        // Lists of alternatives; prior years.
        ValueCase{"1,2,3,4,5,6", "4", true}, ValueCase{"1,2,3,4,5,6", "7", false},
        ValueCase{"00,01,02,03,04,05,06,07,08,09,10,11,12", "07", true},
        ValueCase{"00,01,02,03,04,05,06,07,08,09,10,11,12", "13", false},
        ValueCase{"1A,1B,1C,1D,1E,1F,1G,1H,1I", "1E", true},
        ValueCase{"1A,1B,1C,1D,1E,1F,1G,1H,1I", "1J", false},
        ValueCase{"20{04,05,06,07,08,09,10,11,12,13,14}", "2014", true},
        ValueCase{"20{04,05,06,07,08,09,10,11,12,13,14}", "2015", false},
        ValueCase{"199#,20{0,1}#", "1997", true}, ValueCase{"199#,20{0,1}#", "2013", true},
        ValueCase{"199#,20{0,1}#", "2023", false},
        // Single letters and upper-cased free text.
        ValueCase{"&", "a", true}, ValueCase{"&", "1", false}, ValueCase{"&", "ab", false},
        ValueCase{"*!", "Smith & Co.", true}, ValueCase{"#########", "123456789", true},
        // The escape makes a placeholder literal.
        ValueCase{";#*#", "#12", true}, ValueCase{";#*#", "12", false}));

struct TypingCase {
  const char* picture;
  const char* typed;  // the whole text at once, caret at its end
  M match;
  const char* reshaped;  // text after reshaping
};

class MaskTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(MaskTyping, ReshapesAndJudges) {
  const TypingCase& c = GetParam();
  const PictureMask::Result r = PictureMask(c.picture).apply(c.typed);
  EXPECT_EQ(r.match, c.match) << c.picture << " on \"" << c.typed << "\"";
  EXPECT_EQ(r.text, QString(c.reshaped)) << c.picture << " on \"" << c.typed << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MaskTyping,
    ::testing::Values(
        // Conversions: & and ! upper-case; letter literals take the picture's case.
        TypingCase{kClientId, "ab12c", M::Complete, "AB12C"},
        TypingCase{"*!", "mixed Case", M::Complete, "MIXED CASE"},
        TypingCase{kDistCode, "7d", M::Complete, "7D"},
        // Beginnings that typing can still finish.
        TypingCase{kTin, "1234", M::Partial, "1234"}, TypingCase{kMailerId, "9", M::Partial, "9"},
        TypingCase{kYear, "19", M::Partial, "19"}, TypingCase{kPhone, "(555", M::Partial, "(555"},
        // Refused outright.
        TypingCase{kTin, "12a", M::Invalid, "12a"},
        TypingCase{kTin, "1234567890", M::Invalid, "1234567890"},
        TypingCase{kYear, "2016", M::Invalid, "2016"},
        TypingCase{kClientId, "A-", M::Invalid, "A-"},
        // Demanded literals are filled in.
        TypingCase{kPhone, "5551234567", M::Complete, "555-123-4567"},
        TypingCase{kPhone, "(5551234567", M::Complete, "(555) 123-4567"},
        TypingCase{kPhone, "555-1234", M::Partial, "555-123-4"},
        TypingCase{"00,01,02,03,04,05,06,07,08,09,10,11,12", "5", M::Complete, "05"},
        TypingCase{kYear, "85", M::Complete, "1985"}));

TEST(MaskCaret, CaretFollowsFilledLiterals) {
  const PictureMask m(kPhone);
  const PictureMask::Result r = m.apply("5551", 4);
  EXPECT_EQ(r.text, "555-1");
  EXPECT_EQ(r.cursor, 5);
  // Typed in the middle: the caret after the typed digit, past the filled dash.
  const PictureMask::Result mid = m.apply("555123-4567", 4);
  EXPECT_EQ(mid.text, "555-123-4567");
  EXPECT_EQ(mid.cursor, 5);
}

TEST(MaskCaret, OneTypedCharacterFillsOnlyBeforeItself) {
  const PictureMask m(kMailerId);
  // "123456" is complete; a seventh digit cannot be placed without rewriting what stands
  // in the edit, so typing it is refused...
  EXPECT_EQ(m.apply("1234567", 7, true).match, M::Invalid);
  // ...while the same text arriving whole (a paste) is read afresh.
  EXPECT_EQ(m.apply("1234567", 7, false).text, "91234567");
}

TEST(MaskSyntax, MalformedPicturesAcceptEverythingAndSayWhy) {
  for (const char* bad : {"{ab", "[#", "#]", "*", "ab;", "*{#"}) {
    const PictureMask m(bad);
    EXPECT_FALSE(m.isWellFormed()) << bad;
    EXPECT_FALSE(m.errorString().isEmpty()) << bad;
    EXPECT_TRUE(m.isValidValue("anything")) << bad;
  }
  EXPECT_TRUE(PictureMask("").isValidValue("x"));
  EXPECT_TRUE(PictureMask(kPhone).isWellFormed());
  EXPECT_TRUE(PictureMask(kDistCode).isWellFormed());
}

TEST(MaskSyntax, NullableStarBodiesDoNotHang) {
  const PictureMask m("*[#]x");
  EXPECT_TRUE(m.isValidValue("12x"));
  EXPECT_TRUE(m.isValidValue("x"));
  EXPECT_FALSE(m.isValidValue("1a"));
}

// --- the validator inside a line edit, fed by key events as a user types

void maskTypeText(QLineEdit& edit, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&edit, &press);
  }
}

void maskPressKey(QLineEdit& edit, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&edit, &press);
}

TEST(PictureValidatorInEdit, TypingFillsLiteralsAndRefusesWrongKeys) {
  QLineEdit edit;
  PictureValidator v(kPhone);
  edit.setValidator(&v);
  maskTypeText(edit, "555x1234567");  // the x is refused
  EXPECT_EQ(edit.text(), "555-123-4567");
  EXPECT_TRUE(edit.hasAcceptableInput());
  maskTypeText(edit, "8");  // nothing more fits
  EXPECT_EQ(edit.text(), "555-123-4567");
}

TEST(PictureValidatorInEdit, BackspaceIsNotUndoneByTheFill) {
  QLineEdit edit;
  PictureValidator v(kPhone);
  edit.setValidator(&v);
  maskTypeText(edit, "5551");
  EXPECT_EQ(edit.text(), "555-1");
  maskPressKey(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "555-");
  maskPressKey(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "555");
  EXPECT_FALSE(edit.hasAcceptableInput());
}

TEST(PictureValidatorInEdit, UpperCasesAndKeepsTheBlankAcceptable) {
  QLineEdit edit;
  PictureValidator v(kClientId);
  edit.setValidator(&v);
  maskTypeText(edit, "ab-c1");
  EXPECT_EQ(edit.text(), "ABC1");
  edit.clear();
  EXPECT_TRUE(edit.hasAcceptableInput());
}

}  // namespace
