// Form-password verifiers: the stored text never holds the password, fits the column, is
// salted, and compares as the form openers need; older plain texts still compare.
#include <gtest/gtest.h>

#include "shell/FormPasswords.h"

namespace {

TEST(FormPasswords, VerifierFitsTheColumnIsSaltedAndHidesThePassword) {
  const QString a = MakeFormPasswordVerifier("Secret");
  const QString b = MakeFormPasswordVerifier("Secret");
  EXPECT_EQ(a.size(), 32);
  EXPECT_TRUE(IsFormPasswordVerifier(a));
  EXPECT_NE(a, b);  // a new salt every time
  EXPECT_FALSE(a.contains("Secret"));
  EXPECT_TRUE(FormPasswordMatches("Secret", a));
  EXPECT_TRUE(FormPasswordMatches("Secret", b));
}

TEST(FormPasswords, Comparisons) {
  const QString verifier = MakeFormPasswordVerifier("  Secret ");
  struct Case {
    const char* typed;
    QString stored;
    bool match;
  };
  const Case cases[] = {
      {"Secret", verifier, true},  // both trimmed
      {" Secret  ", verifier, true},
      {"secret", verifier, false},  // case counts
      {"Secret1", verifier, false},
      {"", verifier, false},
      {"Plain", "Plain", true},  // a stored text of an earlier release
      {" Plain ", "Plain  ", true},
      {"plain", "Plain", false},
      {"x", QString(verifier).replace(5, 1, verifier[5] == 'A' ? "B" : "A"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormPasswordMatches(c.typed, c.stored), c.match)
        << c.typed << " / " << c.stored.toStdString();
  }
}

TEST(FormPasswords, OnlyTheVerifierFormCountsAsAVerifier) {
  EXPECT_FALSE(IsFormPasswordVerifier(""));
  EXPECT_FALSE(IsFormPasswordVerifier("Secret"));
  EXPECT_FALSE(IsFormPasswordVerifier("$" + QString(30, 'a')));        // too short
  EXPECT_FALSE(IsFormPasswordVerifier("$" + QString(30, 'a') + "="));  // not base64url
  EXPECT_FALSE(IsFormPasswordVerifier("#" + QString(31, 'a')));
  EXPECT_TRUE(IsFormPasswordVerifier("$" + QString(31, 'a')));
}

}  // namespace
