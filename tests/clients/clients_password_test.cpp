// Master passwords: a verifier opens the client with its password only; an earlier release's
// scrambled value opens it once (the caller replaces it); a copy keeps or converts the source's
// value without ever holding the password.
#include <gtest/gtest.h>

#include "clients/MasterPassword.h"
#include "core/Encrypt.h"
#include "core/vexmo/Text.h"
#include "shell/FormPasswords.h"

namespace {

using fvclients::CheckMasterPassword;
using fvclients::MasterCheck;

QString Scrambled(const QString& id, const QString& password) {
  return TEncrypt::Scramble(password, Vexmo::TextToKey(id));
}

TEST(MasterPassword, StoredFormsAgainstTypedTexts) {
  const QString verifier = fvclients::MakeMasterPasswordVerifier("Secret 1");
  EXPECT_TRUE(IsFormPasswordVerifier(verifier));
  EXPECT_FALSE(verifier.contains("Secret"));
  EXPECT_NE(verifier, fvclients::MakeMasterPasswordVerifier("Secret 1"));  // salted
  struct Case {
    const char* what;
    QString id, typed, stored;
    MasterCheck expected;
  };
  const Case cases[] = {
      {"verifier, right", "ACME", "Secret 1", verifier, MasterCheck::Accepted},
      {"verifier, blanks around", "ACME", "  Secret 1 ", verifier, MasterCheck::Accepted},
      {"verifier, case differs", "ACME", "secret 1", verifier, MasterCheck::Denied},
      {"verifier, other client's id", "OTHER", "Secret 1", verifier, MasterCheck::Accepted},
      {"scrambled, right", "ACME", "pw", Scrambled("ACME", "pw"), MasterCheck::AcceptedOld},
      {"scrambled, wrong", "ACME", "px", Scrambled("ACME", "pw"), MasterCheck::Denied},
      {"scrambled under another id", "ACME", "pw", Scrambled("ACME2", "pw"), MasterCheck::Denied},
      {"empty typed against scrambled", "ACME", "", Scrambled("ACME", "pw"), MasterCheck::Denied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckMasterPassword(c.id, c.typed, c.stored), c.expected);
  }
}

TEST(MasterPassword, CopiedValueNeverNeedsTheSourceId) {
  EXPECT_EQ(fvclients::CopiedMasterPassword("SRC", ""), "");
  const QString verifier = fvclients::MakeMasterPasswordVerifier("pw");
  EXPECT_EQ(fvclients::CopiedMasterPassword("SRC", verifier), verifier);
  // An earlier release's value becomes a verifier that opens the copy under any id.
  const QString copied = fvclients::CopiedMasterPassword("SRC", Scrambled("SRC", "pw"));
  ASSERT_TRUE(IsFormPasswordVerifier(copied));
  EXPECT_EQ(CheckMasterPassword("NEWID", "pw", copied), MasterCheck::Accepted);
}

}  // namespace
