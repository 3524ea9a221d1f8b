// fv_importschema: the sample import files and their layouts, made at build time from the
// imports' own column tables (taxchild/ImportSchema.h) of the program as app/ assembles it.
//   fv_importschema <SCHEMA folder> <guide include file>
// Writes "<form>.TXT" (a sample file, two returns) and "<form> SCHEMA.CSV" (the layout) for
// every text import into the folder, and the layouts as Markdown into the include file the user
// guide's "Import File Schema" topic takes in.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "app/Assemble.h"
#include "core/vexmo/Cp1252.h"
#include "taxchild/ImportSchema.h"

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
  std::fprintf(stderr, "fv_importschema: cannot write %s\n", qPrintable(path));
  return false;
}

QByteArray Lines(const QStringList& lines) {
  return Vexmo::ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: fv_importschema <SCHEMA folder> <guide include file>\n");
    return 2;
  }
  TStartupOptions options;
  AssembleFV2015(options);  // the form modules with their imports, as the program has them
  const QList<fvfiles::TImportSchema> schemas = fvfiles::RegisteredImportSchemas();
  if (schemas.isEmpty()) {
    std::fprintf(stderr, "fv_importschema: no form has a text import\n");
    return 1;
  }
  const QDir folder(args.at(1));
  if (!QDir().mkpath(folder.path()) || !QDir().mkpath(QFileInfo(args.at(2)).absolutePath())) {
    std::fprintf(stderr, "fv_importschema: cannot create the folders\n");
    return 1;
  }
  for (const fvfiles::TImportSchema& s : schemas) {
    if (!Write(folder.filePath(s.Name + QStringLiteral(".TXT")), Lines(fvfiles::SampleLines(s))) ||
        !Write(folder.filePath(s.Name + QStringLiteral(" SCHEMA.CSV")),
               Lines(fvfiles::SchemaCsvLines(s))))
      return 1;
  }
  if (!Write(args.at(2), fvfiles::SchemaMarkdown(schemas).toUtf8())) return 1;
  std::printf("fv_importschema: %d layouts\n", int(schemas.size()));
  return 0;
}
