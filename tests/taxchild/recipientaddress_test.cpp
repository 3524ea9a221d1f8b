// Recipient address blocks (compacting, the apartment line, the push-down, foreign and country
// lines) and the ZIP-code lookup address with its values percent-encoded.
#include "taxchild/RecipientAddress.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QUrlQuery>

namespace {

using Columns = QMap<QString, QString>;

// Turns a map into the column reader the builders take. The map is copied into the lambda, so a
// later change to it needs a new call, and a column that is not in the map reads as an empty
// string.
TReturnColumns columns(const Columns& values) {
  return [values](const QString& c) { return values.value(c); };
}

// Puts the six lines in one list so that a single comparison also covers those that must be blank.
QStringList lines(const TRecipientAddressRecord& r) {
  return {r.Line1, r.Line2, r.Line3, r.Line4, r.Line5, r.Line6};
}

// The blanks around the name are there to show that the builder trims it.
const Columns kDomestic = {{"Name1", " JOHN SMITH "},
                           {"Street", "12 MAIN ST"},
                           {"City", "SPRINGFIELD"},
                           {"State", "IL"},
                           {"Zip", "62701"}};

TEST(RecipientAddress, InformationReturnBlocks) {
  Columns withApt = kDomestic;
  withApt["Apartment"] = "12";
  Columns foreign = kDomestic;
  // City, State and Zip stay filled in, so the foreign case also shows that Street3 takes the
  // place of the city line.
  foreign["Foreign"] = "1";
  foreign["Street3"] = " TORONTO ON M5V ";
  Columns full = withApt;
  full["Name2"] = "TRUSTEE";
  full["Street2"] = "SUITE 4";
  struct Case {
    const char* what;
    Columns values;
    // The first flag drops the apartment; the second appends it to the street line, and in that
    // case the block also stays at the top.
    bool omitApartment, apartmentOnStreet;
    QStringList expected;
  } cases[] = {
      {"pushed down",
       kDomestic,
       false,
       false,
       {"", "JOHN SMITH", "12 MAIN ST", "SPRINGFIELD IL 62701", "", ""}},
      {"apartment line",
       withApt,
       false,
       false,
       {"", "JOHN SMITH", "APT 12", "12 MAIN ST", "SPRINGFIELD IL 62701", ""}},
      {"apartment omitted",
       withApt,
       true,
       false,
       {"", "JOHN SMITH", "12 MAIN ST", "SPRINGFIELD IL 62701", "", ""}},
      {"apartment on street, not pushed",
       withApt,
       false,
       true,
       {"JOHN SMITH", "12 MAIN ST APT 12", "SPRINGFIELD IL 62701", "", "", ""}},
      {"foreign",
       foreign,
       false,
       false,
       {"", "JOHN SMITH", "12 MAIN ST", "TORONTO ON M5V", "", ""}},
      {"six lines, no room to push",
       full,
       false,
       false,
       {"JOHN SMITH", "TRUSTEE", "APT 12", "12 MAIN ST", "SUITE 4", "SPRINGFIELD IL 62701"}},
  };
  for (const Case& c : cases) {
    TRecipientAddressRecord r;
    BuildRecipientAddress(columns(c.values), c.omitApartment, c.apartmentOnStreet, r);
    // Worked through: name, street and city make three lines and move down to 2 to 4. With an
    // apartment line there are four, on 2 to 5. With Name2 and Street2 as well there are six,
    // which leave no blank line to put on top.
    EXPECT_EQ(lines(r), c.expected) << c.what;
  }
}

TEST(RecipientAddress, StreetAndCountryBlocks) {
  // One record serves all the calls below, so the blank lines expected also prove that a builder
  // clears what the previous one left.
  TRecipientAddressRecord r;
  // A domestic address must ignore both extra lines, so "x" and "y" may not turn up in the result.
  BuildStreetAddress(columns(kDomestic), "x", "y", r);
  EXPECT_EQ(lines(r), (QStringList{"12 MAIN ST", "SPRINGFIELD IL 62701", "", "", "", ""}));

  Columns foreign = kDomestic;
  foreign["Foreign"] = "1";
  foreign["ForeignCity"] = "PARIS";
  foreign["ForeignState"] = "IDF";
  foreign["ForeignPostalCode"] = "75001";
  foreign["CountryCode"] = "FR";
  BuildStreetAddress(columns(foreign), " LINE ONE ", " line two", r);
  // The first extra line is trimmed on both sides, while the second keeps its leading blank.
  EXPECT_EQ(lines(r), (QStringList{"12 MAIN ST", "LINE ONE", " line two", "", "", ""}));

  // An unknown code gives an empty name. The known one is in mixed case to show that the builder
  // puts it in capitals.
  auto countries = [](const QString& code) { return code == "FR" ? QString("France") : QString(); };
  BuildCountryAddress(columns(foreign), " JANE ", countries, r);
  EXPECT_EQ(lines(r), (QStringList{"JANE", "12 MAIN ST", "PARIS, IDF 75001", "FRANCE", "", ""}));
  foreign["CountryCode"] = "ZZ";
  BuildCountryAddress(columns(foreign), "JANE", countries, r);
  // With no name found for ZZ the fourth line is blank, and the FRANCE of the call before must be
  // gone.
  EXPECT_EQ(lines(r), (QStringList{"JANE", "12 MAIN ST", "PARIS, IDF 75001", "", "", ""}));
}

TEST(ZipLookup, ValuesArePercentEncodedAndTheApartmentStandsIn) {
  // The second address line is empty, so the apartment is used for it, trimmed from " 4B " to
  // "4B".
  const QUrl url =
      ZipLookupUrl("tools.example.gov", "12 MAIN ST & 3RD", "", " 4B ", "O'FALLON", "MO", "63366");
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.host(), "tools.example.gov");
  EXPECT_EQ(url.path(), "/go/ZipLookupResultsAction!input.action");
  // The ampersand in the street must become %26, or it would end address1 and start another
  // parameter.
  EXPECT_EQ(QString::fromLatin1(url.toEncoded()),
            "https://tools.example.gov/go/ZipLookupResultsAction!input.action?&address2=4B"
            "&address1=12%20MAIN%20ST%20%26%203RD&city=O%27FALLON&state=MO&zip=63366");
  const QUrlQuery q(url);
  EXPECT_EQ(q.queryItemValue("address1", QUrl::FullyDecoded), "12 MAIN ST & 3RD");
  // A second address line that is filled in wins over the apartment: FLOOR appears once and 4B not
  // at all.
  EXPECT_EQ(ZipLookupUrl("h", "S", "FLOOR 2", "4B", "C", "S", "Z").toString().count("FLOOR"), 1);
  EXPECT_FALSE(ZipLookupUrl("h", "S", "FLOOR 2", "4B", "C", "S", "Z").toString().contains("4B"));
}

}  // namespace
