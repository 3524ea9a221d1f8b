// The Database Server window's fields and the connection string they stand for, both ways: a
// string read with libpq's parser into the fields (the options they do not show kept), and the
// fields written back as a string that insists on an encrypted, verified connection to any
// server reached over the network.
#include <gtest/gtest.h>

#include "shell/ServerFields.h"

namespace {

QString OthersText(const TServerFields& f) {
  QStringList out;
  for (const auto& [k, v] : f.Others) out << k + "=" + v;
  return out.join(";");
}

TEST(ServerFieldsTest, AStringReadIntoTheFieldsAndWrittenBack) {
  const struct {
    const char* given;
    const char* host;
    const char* standby;
    const char* port;
    const char* database;
    const char* caFile;
    bool verifyCa;
    bool local;
    const char* others;   // the options the fields do not show, "k=v;..."
    bool safe;            // the string as given insists on encryption (or needs none)
    const char* written;  // the string the fields write back
  } cases[] = {
      // A Unix socket folder: no network, no sslmode written (an old one is dropped).
      {"host=/var/run/postgresql port=5432 dbname=fv2015", "/var/run/postgresql", "", "5432",
       "fv2015", "", false, true, "", true, "host=/var/run/postgresql port=5432 dbname=fv2015"},
      {"host=/nonexistent/fv-socket dbname=fv user=clerk sslmode=disable", "/nonexistent/fv-socket",
       "", "", "fv", "", false, true, "user=clerk", true,
       "host=/nonexistent/fv-socket dbname=fv user=clerk"},
      // A server and its standby: the string the window writes reads back unchanged.
      {"host=db1.example.org,db2.example.org port=5432,5432 dbname=fv2015 sslmode=verify-full "
       "sslrootcert=/etc/fv/ca.crt target_session_attrs=read-write",
       "db1.example.org", "db2.example.org", "5432", "fv2015", "/etc/fv/ca.crt", false, false, "",
       true,
       "host=db1.example.org,db2.example.org port=5432,5432 dbname=fv2015 sslmode=verify-full "
       "sslrootcert=/etc/fv/ca.crt target_session_attrs=read-write"},
      // Different ports per host stay a list.
      {"host=a,b port=5432,5433", "a", "b", "5432,5433", "", "", false, false, "", false,
       "host=a,b port=5432,5433 sslmode=verify-full target_session_attrs=read-write"},
      // A URI; "require" encrypts but verifies nothing: written back as verify-full.
      {"postgresql://db.example.org:5433/fv2015?sslmode=require&application_name=fv",
       "db.example.org", "", "5433", "fv2015", "", false, false, "application_name=fv", false,
       "host=db.example.org port=5433 dbname=fv2015 application_name=fv sslmode=verify-full"},
      // Quoting: blanks, a quote and a backslash survive both ways.
      {"host=db dbname='my db' sslrootcert='/home/ann/My Certs/ca.crt' "
       "application_name='it\\'s a\\\\b' sslmode=verify-full",
       "db", "", "", "my db", "/home/ann/My Certs/ca.crt", false, false,
       "application_name=it's a\\b", true,
       "host=db dbname='my db' application_name='it\\'s a\\\\b' sslmode=verify-full "
       "sslrootcert='/home/ann/My Certs/ca.crt'"},
      // Options the fields do not show are kept; verify-ca stays verify-ca.
      {"keepalives_idle=30 host=db user=ann connect_timeout=10 sslmode=verify-ca", "db", "", "", "",
       "", true, false, "user=ann;connect_timeout=10;keepalives_idle=30", true,
       "host=db user=ann connect_timeout=10 keepalives_idle=30 sslmode=verify-ca"},
      // No host: libpq's default socket. A hostaddr alone is a network connection.
      {"", "", "", "", "", "", false, true, "", true, ""},
      {"hostaddr=10.0.0.5 dbname=fv", "", "", "", "fv", "", false, false, "hostaddr=10.0.0.5",
       false, "dbname=fv hostaddr=10.0.0.5 sslmode=verify-full"},
      // A standby removed: the session attribute written for it goes too.
      {"host=db target_session_attrs=read-write sslmode=verify-full", "db", "", "", "", "", false,
       false, "", true, "host=db sslmode=verify-full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    TServerFields f;
    QString error;
    ASSERT_TRUE(ParseServer(c.given, f, &error)) << error.toStdString();
    EXPECT_EQ(f.Host, c.host);
    EXPECT_EQ(f.Standby, c.standby);
    EXPECT_EQ(f.Port, c.port);
    EXPECT_EQ(f.Database, c.database);
    EXPECT_EQ(f.CaFile, c.caFile);
    EXPECT_EQ(f.VerifyCa, c.verifyCa);
    EXPECT_EQ(f.Local(), c.local);
    EXPECT_EQ(OthersText(f), c.others);
    bool safe = !c.safe;
    EncryptionSentence(f, &safe);
    EXPECT_EQ(safe, c.safe);
    const QString written = ComposeServer(f);
    EXPECT_EQ(written, c.written);
    // What is written reads back as the same fields, and insists on encryption.
    TServerFields back;
    ASSERT_TRUE(ParseServer(written, back, &error)) << error.toStdString();
    EXPECT_EQ(back.Host, f.Host);
    EXPECT_EQ(back.Standby, f.Standby);
    EXPECT_EQ(back.Port, f.Port);
    EXPECT_EQ(back.Database, f.Database);
    EXPECT_EQ(back.Others, f.Others);
    EXPECT_EQ(ComposeServer(back), written);
    EncryptionSentence(back, &safe);
    EXPECT_TRUE(safe);
  }
}

TEST(ServerFieldsTest, FieldsFilledInWriteThePolicysString) {
  TServerFields f;
  f.Host = "db1.example.org";
  f.Standby = "db2.example.org";
  f.Port = "5432";
  f.Database = "fv2015";
  f.CaFile = "/etc/fv/ca.crt";
  EXPECT_EQ(ComposeServer(f),
            "host=db1.example.org,db2.example.org port=5432,5432 dbname=fv2015 sslmode=verify-full "
            "sslrootcert=/etc/fv/ca.crt target_session_attrs=read-write");
  f.VerifyCa = true;
  f.Standby.clear();
  EXPECT_EQ(ComposeServer(f),
            "host=db1.example.org port=5432 dbname=fv2015 sslmode=verify-ca sslrootcert=/etc/fv/ca.crt");
  TServerFields read;
  ASSERT_TRUE(ParseServer(ComposeServer(f), read));
  EXPECT_EQ(EncryptionSentence(read),
            "Encrypted and verified against /etc/fv/ca.crt, without checking the server's name.");
  read.VerifyCa = false;
  read.SslMode = "verify-full";
  read.CaFile.clear();
  EXPECT_EQ(EncryptionSentence(read), "Encrypted and verified against ~/.postgresql/root.crt.");
  read.Host = "/run/postgresql";
  EXPECT_EQ(EncryptionSentence(read),
            "Local connection through a Unix socket: no network encryption needed.");
  EXPECT_EQ(ComposeServer(read), "host=/run/postgresql port=5432 dbname=fv2015");
}

TEST(ServerFieldsTest, APasswordOrAnOptionLibpqDoesNotKnowIsNotRead) {
  const struct {
    const char* given;
    const char* reason;
  } cases[] = {
      {"host=db dbname=fv password=s3cret", "A password does not belong in the connection string"},
      {"host=db password = 's3cret pw'", "A password does not belong in the connection string"},
      {"postgresql://ann:s3cret@db/fv", "A password does not belong in the connection string"},
      {"postgresql://ann@db/fv?password=s3cret", "A password does not belong in the connection string"},
      {"host=db no_such_option=1", "no_such_option"},
      {"host=db dbname='unclosed", "unterminated quoted string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    TServerFields f;
    f.Host = "kept";
    QString error;
    EXPECT_FALSE(ParseServer(c.given, f, &error));
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    EXPECT_FALSE(error.contains("s3cret")) << error.toStdString();
    EXPECT_EQ(f.Host, "kept");  // the fields are left as they were
  }
}

}  // namespace
