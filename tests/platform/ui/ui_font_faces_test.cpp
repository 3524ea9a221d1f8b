// The faces the program names resolve to the installed Liberation faces through the one table,
// whatever the machine's font configuration says the names mean; a face the table does not list,
// and any name when the faces are not installed, stays as named.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/ui/FontFaces.h"

namespace {

bool LiberationInstalled() {
  fvui::LoadFontFaces();
  return QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
}

TEST(FontFaces, NamedFacesResolveToTheInstalledMetricCompatibleFaces) {
  if (!LiberationInstalled()) GTEST_SKIP() << "the Liberation faces are not installed";
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Sans Serif", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"},
      {"times new roman", "Liberation Serif"},
  };
  for (const auto& [named, face] : cases) {
    SCOPED_TRACE(named);
    EXPECT_EQ(fvui::FontFace(named), face);
    // The face really drawn with is that face, bold too.
    const QFont f = fvui::NamedFont(named, 10, true);
    EXPECT_EQ(QFontInfo(f).family(), face);
    EXPECT_TRUE(QFontInfo(f).bold());
  }
}

TEST(FontFaces, OtherNamesStayAsNamed) {
  for (const char* named : {"USPS4CB", "DejaVu Sans", "VexmoTax"}) {
    EXPECT_EQ(fvui::FontFace(named), named);
  }
  // Loading twice loads nothing more.
  const int files = fvui::LoadFontFaces();
  EXPECT_EQ(fvui::LoadFontFaces(), files);
}

}  // namespace

#ifdef FV_RESOURCES_DIR
namespace {

QByteArray Utf16Be(const QString& text) {
  QByteArray out;
  for (QChar c : text) {
    out.append(char(c.unicode() >> 8));
    out.append(char(c.unicode() & 0xff));
  }
  return out;
}

// The private fonts the build makes into RESOURCES: the tax-form face under its own family,
// with the licence of the face it derives from still in it, and the named faces loaded from
// there.
TEST(FontFaces, ThePrivateFontsOfTheResourcesFolderLoadUnderTheirNames) {
  const QString resources = QStringLiteral(FV_RESOURCES_DIR);
  const int id = QFontDatabase::addApplicationFont(resources + "/VexmoTax.ttf");
  ASSERT_GE(id, 0) << "VexmoTax.ttf is not a font the system reads";
  EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{"VexmoTaxFont"});
  EXPECT_TRUE(QFontDatabase::hasFamily("VexmoTaxFont"));
  QFile file(resources + "/VexmoTax.ttf");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray font = file.readAll();
  EXPECT_TRUE(font.contains(Utf16Be("SIL Open Font License"))) << "its licence record is gone";
  EXPECT_TRUE(font.contains(Utf16Be("Red Hat"))) << "its copyright record is gone";
  EXPECT_FALSE(font.contains(Utf16Be("Liberation Sans Regular"))) << "it keeps a reserved name";
  EXPECT_TRUE(QFile::exists(resources + "/FONTS-LICENSE.txt"));
  QFontDatabase::removeApplicationFont(id);
  // The faces the forms name load from the folder.
  EXPECT_GE(fvui::LoadPrivateFontFaces(resources), 3);
  EXPECT_EQ(fvui::FontFace("Arial"), "Liberation Sans");
  EXPECT_EQ(fvui::LoadPrivateFontFaces(resources + "/none"), 0);
}

}  // namespace
#endif
