// The faces the program names resolve to the installed Liberation faces through the one table,
// whatever the machine's font configuration says the names mean; a face the table does not list,
// and any name when the faces are not installed, stays as named.
#include <gtest/gtest.h>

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
