// fv_guideshots: the pictures of the program's windows that the user guide shows, made from the
// program itself at build time.
//   fv_guideshots <pictures folder> [<guide folder> <qhelpgenerator>]
// FV2015 is assembled by the function main() calls (AssembleFV2015) and started offscreen on a
// program folder of its own in a temporary folder, with sample data it makes there (a payer,
// a transmitter, a return in each form's table); then each window is opened the way a user
// opens it (menus, buttons) and pictured. Modal dialogs come through the program's prompter:
// this one shows the dialog, takes its picture and closes it without doing anything.
// The pictures folder then holds PICTURES.txt, <name>.png and <name>.marks (the named controls
// of the window: tools/helpgen/GuidePictures.h reads them). A window that cannot be pictured
// ends the program with an error, so the guide's build stops. With the guide's folder, the help
// window is pictured too, on that guide built here without its pictures.
//
// It must never touch anything but its temporary program folder and the pictures folder: no
// real printer, mail, web page or server is used (the server window is only filled in).
#include "shell/Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <cstdio>
#include <functional>

#include "app/Assemble.h"
#include "clients/LocCli.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/schema/Schema.h"
#include "efile/VendorInfo.h"
#include "platform/db/Table.h"
#include "platform/ui/FvApplication.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/PDFOptions.h"
#include "shell/HelpMap.h"
#include "shell/HelpWindow.h"
#include "shell/Startup.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormWindow.h"
#include "tools/helpgen/GuideOutput.h"
#include "tools/helpgen/GuideSource.h"

namespace guideshots {

// --- the prompter ------------------------------------------------------------------------------

// Answers every box with its default button and every input box with Cancel; a dialog that a
// plan names is shown and handed to the plan, any other is closed unshown.
class TPicturePrompter : public fvui::Prompter {
 public:
  using TPlan = std::function<int(QDialog&)>;
  // The next dialog whose class, object name or title holds `match` is given to `plan`, which
  // returns the dialog's result.
  void Plan(const QString& match, TPlan plan) { plans_.append({match, std::move(plan)}); }
  bool Pending() const { return !plans_.isEmpty(); }
  void Clear() { plans_.clear(); }
  QStringList Said() const { return said_; }
  void ClearSaid() { said_.clear(); }

 protected:
  fvui::DialogResult doMessage(const fvui::MessageRequest& request) override {
    said_ << request.caption + QStringLiteral(": ") + request.text.simplified();
    if (request.buttons.isEmpty()) return fvui::DialogResult::Ok;
    return request.buttons.value(request.defaultButton, request.buttons.first());
  }
  std::optional<QString> doInputBox(const fvui::InputRequest& request) override {
    said_ << request.caption + QStringLiteral(" (input): ") + request.prompt.simplified();
    return std::nullopt;
  }
  int doExecDialog(QDialog& dialog) override {
    for (int i = 0; i < plans_.size(); ++i) {
      const QString& m = plans_.at(i).first;
      if (!QString::fromLatin1(dialog.metaObject()->className()).contains(m) &&
          !dialog.objectName().contains(m) && !dialog.windowTitle().contains(m))
        continue;
      const TPlan plan = plans_.takeAt(i).second;
      dialog.show();
      Settle();
      const int result = plan(dialog);
      // Ended as its buttons end it (a file dialog takes its file on accept()).
      if (dialog.isVisible()) {
        if (result == QDialog::Accepted)
          dialog.accept();
        else if (result == QDialog::Rejected)
          dialog.reject();
        else
          dialog.done(result);
      }
      dialog.hide();
      return result;
    }
    said_ << QStringLiteral("(dialog closed unshown) ") + dialog.windowTitle();
    return QDialog::Rejected;
  }
  void doBeep(fvui::BeepKind) override {}

 public:
  static void Settle() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents();
    }
  }

 private:
  QList<QPair<QString, TPlan>> plans_;
  QStringList said_;
};

// --- pictures ----------------------------------------------------------------------------------

QString ReadCaption(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  text = text.simplified();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

// The caption a user reads for a control: its own text, or the label that leads to it.
QString CaptionOf(QWidget* w, QWidget* window) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return ReadCaption(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return ReadCaption(g->title());
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->buddy() == w) return ReadCaption(l->text());
  if (auto* l = qobject_cast<QLabel*>(w))
    if (l->textFormat() != Qt::RichText) return ReadCaption(l->text());
  return QString();
}

class TPictures {
 public:
  explicit TPictures(const QString& folder) : folder_(folder) {}

  // Saves the picture of `w` (its frame too when it is an MDI child's widget) with its named
  // controls; false when it could not be written.
  bool Save(const QString& name, QWidget* w, const QStringList& sources) {
    TPicturePrompter::Settle();
    QWidget* shown = w;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) shown = sub;
    QPoint offset;
    const QImage pixmap = Framed(shown, offset);
    if (pixmap.isNull() || !pixmap.save(QDir(folder_).filePath(name + QStringLiteral(".png")))) {
      std::fprintf(stderr, "fv_guideshots: cannot write the picture %s\n", qPrintable(name));
      return false;
    }
    QFile marks(QDir(folder_).filePath(name + QStringLiteral(".marks")));
    if (!marks.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&marks);
    const QRect area(QPoint(0, 0), shown->size());
    // Every control a text can point out: by its name, or (without one) by its caption.
    for (QWidget* c : shown->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(shown)) continue;
      QString name = c->objectName();
      if (name.startsWith(QLatin1String("qt_"))) name.clear();
      QString caption = CaptionOf(c, shown);
      caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
      if (name.isEmpty() && caption.isEmpty()) continue;
      const QRect r =
          QRect(c->mapTo(shown, QPoint(0, 0)), c->size()).intersected(area).translated(offset);
      if (r.isEmpty()) continue;
      out << name << '\t' << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << '\t'
          << caption << '\n';
    }
    list_ << name + QLatin1Char('\t') + sources.join(QLatin1Char(' '));
    std::printf("fv_guideshots: %s (%dx%d)\n", qPrintable(name), pixmap.width(), pixmap.height());
    return true;
  }

  // The picture of a window as a screen shows it: a top-level window gets the frame and title
  // bar the window manager would draw (an MDI child draws its own); `offset` is where the
  // window's own picture stands in it.
  static QImage Framed(QWidget* w, QPoint& offset) {
    const QImage inner = w->grab().toImage();
    if (!w->isWindow() || inner.isNull()) {
      offset = QPoint();
      return inner;
    }
    QStyle* style = w->style();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    const int border = 2;
    QImage framed(inner.width() + 2 * border, inner.height() + title + border,
                  QImage::Format_ARGB32_Premultiplied);
    framed.fill(w->palette().color(QPalette::Dark));
    offset = QPoint(border, title);
    QPainter painter(&framed);
    QStyleOptionTitleBar bar;
    bar.initFrom(w);
    bar.rect = QRect(0, 0, framed.width(), title);
    bar.text = w->windowTitle();
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active;
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    bar.palette.setCurrentColorGroup(QPalette::Active);
    style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, w);
    painter.drawImage(offset, inner);
    painter.end();
    return framed;
  }

  bool WriteList() {
    QFile f(QDir(folder_).filePath(QStringLiteral("PICTURES.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    f.write((list_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return true;
  }

 private:
  QString folder_;
  QStringList list_;
};

// --- the program and its sample data -----------------------------------------------------------

using TValues = QList<QPair<QString, QVariant>>;

void SetFields(fvdb::Dataset& t, const TValues& values) {
  for (const auto& [column, value] : values) {
    fvdb::Field& f = t.fieldByName(column);
    if (f.dataType() == fvdb::FieldType::Currency)
      f.setAsCurrency(*fvdb::Currency::parse(value.toString()));
    else
      f.setValue(value);
  }
}

// The payer every picture shows, made the active client as the client list makes it.
void MakePayer() {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.setIndexName(QStringLiteral("CLIENT"));
  if (!client.findKey({QStringLiteral("ACME")})) {
    client.append();
    client.fieldByName(QStringLiteral("Id")).setAsString(QStringLiteral("ACME"));
    client.post();
    client.findKey({QStringLiteral("ACME")});
  }
  client.edit();
  SetFields(client, {{QStringLiteral("Name1"), QStringLiteral("ACME SUPPLY COMPANY")},
                     {QStringLiteral("Street1"), QStringLiteral("100 MAIN ST")},
                     {QStringLiteral("City"), QStringLiteral("SPRINGFIELD")},
                     {QStringLiteral("State"), QStringLiteral("IL")},
                     {QStringLiteral("Zip"), QStringLiteral("62701")},
                     {QStringLiteral("TIN"), QStringLiteral("361234567")},
                     {QStringLiteral("TINType"), QStringLiteral("EIN")},
                     {QStringLiteral("TaxYear"), QStringLiteral("2015")},
                     {QStringLiteral("TelephoneForQuestions"), QStringLiteral("2175550100")},
                     {QStringLiteral("ACATelephone"), QStringLiteral("2175550100")},
                     {QStringLiteral("ACAFirstName"), QStringLiteral("PAT")},
                     {QStringLiteral("ACALastName"), QStringLiteral("SAMPLE")}});
  client.post();
  fvdb::Table& t = FVDM->Transmitter;
  if (!t.active()) t.open();
  if (t.recordCount() == 0)
    t.append();
  else
    t.edit();
  SetFields(t, {{QStringLiteral("TIN"), QStringLiteral("361234567")},
                {QStringLiteral("Name1"), QStringLiteral("ACME SUPPLY COMPANY")},
                {QStringLiteral("CompanyName1"), QStringLiteral("ACME SUPPLY COMPANY")},
                {QStringLiteral("CompanyAddress"), QStringLiteral("100 MAIN ST")},
                {QStringLiteral("CompanyCity"), QStringLiteral("SPRINGFIELD")},
                {QStringLiteral("CompanyState"), QStringLiteral("IL")},
                {QStringLiteral("CompanyZip"), QStringLiteral("62701")},
                {QStringLiteral("ContactName"), QStringLiteral("PAT SAMPLE")},
                {QStringLiteral("ContactTelephone"), QStringLiteral("2175550100")},
                {QStringLiteral("ContactEmail"), QStringLiteral("pat@example.com")}});
  t.post();
  fvLocateClient->SelectClient(QStringLiteral("ACME"));
}

// A return for the form's table: the recipient's name and address and the first amounts.
void AddSampleReturn(const QString& prefix) {
  const FormTableEntry* entry = FindFormTable(prefix);
  if (!entry || !FVDM->EnsureFormTable(prefix, ::ActiveClientId)) return;
  const fvdb::TableDef& def = entry->def();
  const QHash<QString, QVariant> sample = {
      {QStringLiteral("TINType"), QStringLiteral("SSN")},
      {QStringLiteral("TIN"), QStringLiteral("412345678")},
      {QStringLiteral("Name1"), QStringLiteral("JANE Q PUBLIC")},
      {QStringLiteral("FirstName"), QStringLiteral("JANE")},
      {QStringLiteral("MiddleInitial"), QStringLiteral("Q")},
      {QStringLiteral("LastName"), QStringLiteral("PUBLIC")},
      {QStringLiteral("Street"), QStringLiteral("42 ELM ST")},
      {QStringLiteral("City"), QStringLiteral("SPRINGFIELD")},
      {QStringLiteral("State"), QStringLiteral("IL")},
      {QStringLiteral("Zip"), QStringLiteral("62704")},
      {QStringLiteral("Account"), QStringLiteral("A-1001")},
      {QStringLiteral("Mag"), true},
      {QStringLiteral("Summary"), true}};
  const char* const amounts[] = {"12500.00", "1340.50", "625.00"};
  TValues values;
  int amount = 0;
  for (const fvdb::FieldDef& f : def.fields) {
    if (sample.contains(f.name)) {
      values << qMakePair(f.name, sample.value(f.name));
    } else if (f.type == fvdb::FieldType::Currency && amount < 3 &&
               (f.role == fvdb::ColumnRole::Amount || f.role == fvdb::ColumnRole::TaxWithheld ||
                f.role == fvdb::ColumnRole::None)) {
      values << qMakePair(f.name, QVariant(QString::fromLatin1(amounts[amount++])));
    }
  }
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(prefix + ::ActiveClientId);
  t.open();
  if (t.recordCount() > 0) return;
  t.append();
  t.fieldByName(QStringLiteral("Id")).setAsString(::ActiveClientId);
  SetFields(t, values);
  t.post();
}

// --- the windows -------------------------------------------------------------------------------

class TShots {
 public:
  TShots(TPictures& pictures, TPicturePrompter& prompter)
      : pictures_(pictures), prompter_(prompter) {}

  bool Failed() const { return failed_; }

  void Fail(const QString& name, const QString& why) {
    std::fprintf(stderr, "fv_guideshots: the picture \"%s\" was not taken: %s\n", qPrintable(name),
                 qPrintable(why));
    const QStringList said = prompter_.Said();
    for (const QString& s : said) std::fprintf(stderr, "  the program said: %s\n", qPrintable(s));
    failed_ = true;
  }

  // A menu item of the main window's menu bar by its captions, triggered as a click does it.
  bool Click(const QString& menu, const QString& caption) {
    for (QAction* bar : fvMain->menuBar()->actions()) {
      if (!bar->menu() || ReadCaption(bar->text()) != menu) continue;
      if (QAction* a = Item(bar->menu(), caption); a && a->isEnabled()) {
        Guarded([a] { a->trigger(); });
        TPicturePrompter::Settle();
        return true;
      }
    }
    std::fprintf(stderr, "fv_guideshots: no enabled item %s > %s\n", qPrintable(menu),
                 qPrintable(caption));
    return false;
  }

  // A modal dialog reached by `open`: pictured when it shows, then closed (`prepare` fills it
  // first).
  void Dialog(const QString& name, const QString& match, const QStringList& sources,
              const std::function<void()>& open,
              const std::function<void(QDialog&)>& prepare = {}) {
    prompter_.ClearSaid();
    bool saved = false;
    prompter_.Plan(match, [&, name, sources](QDialog& d) {
      if (prepare) prepare(d);
      TPicturePrompter::Settle();
      saved = pictures_.Save(name, &d, sources);
      return int(QDialog::Rejected);
    });
    Guarded(open);
    TPicturePrompter::Settle();
    prompter_.Clear();
    if (!saved) Fail(name, QStringLiteral("the dialog \"%1\" did not open").arg(match));
  }

  void Window(const QString& name, QWidget* w, const QStringList& sources) {
    if (!w)
      Fail(name, QStringLiteral("the window did not open"));
    else if (!pictures_.Save(name, w, sources))
      failed_ = true;
  }

  // The form window of a catalogue row, opened as the Forms menu opens it.
  fvform::TFormWindow* OpenForm(int row) {
    Guarded([row] { fvMain->OpenFormWindow(row); });
    TPicturePrompter::Settle();
    const fvform::TFormIdentity id = fvform::FormIdentity(row);
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
      if (auto* f = qobject_cast<fvform::TFormWindow*>(sub->widget());
          f && f->Description().FormName == id.FormName) {
        fvMain->MdiArea()->setActiveSubWindow(sub);
        Guarded([f] { f->FormActivate(); });
        TPicturePrompter::Settle();
        return f;
      }
    return nullptr;
  }

  static void CloseForms() {
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) {
      if (auto* w = qobject_cast<fvform::TFormWindow*>(sub->widget());
          w && w->txForm && w->txForm->active() && w->txForm->state() != fvdb::DatasetState::Browse)
        w->txForm->cancel();
      delete sub;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TPicturePrompter::Settle();
  }

  // Runs a user's action: a silent abort or an error box ends it as the program's guard does.
  static void Guarded(const std::function<void()>& action) {
    try {
      action();
    } catch (const fvui::SilentAbort&) {
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fv_guideshots: %s\n", e.what());
    }
  }

 private:
  static QAction* Item(QMenu* menu, const QString& caption) {
    emit menu->aboutToShow();
    QCoreApplication::processEvents();
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (ReadCaption(a->text()) == caption) return a;
      if (a->menu())
        if (QAction* inner = Item(a->menu(), caption)) return inner;
    }
    return nullptr;
  }

  TPictures& pictures_;
  TPicturePrompter& prompter_;
  bool failed_ = false;
};

QString FormSlug(const QString& formName) { return formName.toLower().remove(QLatin1Char('-')); }

// File > "Electronic Reporting..." of a form window.
void EFile(fvform::TFormWindow* w) {
  if (QAction* a = w->MenuItem(QStringLiteral("Electronic Reporting..."))) a->trigger();
}

// The catalogue row of a form module by its form's name; -1 when none is registered.
int RowOf(const QString& formName) {
  for (const int row : fvform::RegisteredFormRows())
    if (fvform::FormIdentity(row).FormName == formName) return row;
  return -1;
}

}  // namespace guideshots

int main(int argc, char** argv) {
  using namespace guideshots;
  // A screen of the size the windows are made for (the platform's own is 800 x 800).
  const QString screen = QDir::temp().filePath(
      QStringLiteral("fv_guideshots-%1.json").arg(QCoreApplication::applicationPid()));
  {
    QFile f(screen);
    if (f.open(QIODevice::WriteOnly))
      f.write(R"({"screens": [{"name": "Guide", "x": 0, "y": 0, "width": 1280, "height": 900,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  }
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  fvui::FvApplication app(argc, argv);
  QFile::remove(screen);
  QApplication::setApplicationName(QStringLiteral("FV2015"));
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2 && args.size() != 4) {
    std::fprintf(stderr,
                 "usage: fv_guideshots <pictures folder> [<guide folder> <qhelpgenerator>]\n");
    return 2;
  }
  // A fresh folder: a picture no scene takes any more does not linger.
  QDir out(args.at(1));
  if (out.exists() && !out.removeRecursively()) {
    std::fprintf(stderr, "fv_guideshots: cannot empty %s\n", qPrintable(out.path()));
    return 1;
  }
  QDir().mkpath(out.path());
  // The sample program folder: one readable place (it shows in the pictures), used by one
  // picture run at a time; a temporary folder when that place cannot be had.
  QLockFile lock(QDir::temp().filePath(QStringLiteral("Formvale-guide.lock")));
  lock.setStaleLockTime(0);
  QTemporaryDir fallback(QDir::temp().filePath(QStringLiteral("Formvale-XXXXXX")));
  QDir root(QDir::temp().filePath(QStringLiteral("Formvale")));
  if (!lock.tryLock(10 * 60 * 1000) || (root.exists() && !root.removeRecursively()) ||
      !QDir().mkpath(root.path()))
    root = QDir(fallback.path());

  TPicturePrompter prompter;
  fvui::ScopedPrompter usePrompter(prompter);
  TStartupOptions options;
  options.InstanceKey = QStringLiteral("FV guide pictures ") + QUuid::createUuid().toString();
  options.Main.ProgramFolder = root.filePath(QStringLiteral("FV2015"));
  options.Main.SettingsPath = root.filePath(QStringLiteral("home/FORMVALE.ini"));
  options.Main.ApplicationEntryFolders = {root.filePath(QStringLiteral("entries"))};
  options.Main.TrayCanShowBalloons = [] { return false; };
  options.Main.CapsLockOn = [] { return false; };
  options.Main.OpenUrl = [](const QString&) {};
  QDir().mkpath(options.Main.ProgramFolder);
  ::InstallationRecognised = true;
  AssembleFV2015(options);
  auto run = std::make_unique<TProgramRun>(options);
  if (run->Start() != TProgramRun::Outcome::Started) {
    std::fprintf(stderr, "fv_guideshots: the program did not start\n");
    for (const QString& s : prompter.Said()) std::fprintf(stderr, "  %s\n", qPrintable(s));
    return 1;
  }
  if (fvMain->Timer1) fvMain->Timer1->stop();
  fvMain->setWindowState(Qt::WindowNoState);
  fvMain->resize(1024, 740);
  fvMain->show();
  TShots::Guarded([] { MakePayer(); });
  fvvendor::SetSsaSoftwareVendorCode(QStringLiteral("0000"), fvMain->AdsIniPath());

  TPictures pictures(out.path());
  TShots shots(pictures, prompter);
  const QStringList shell = {QStringLiteral("shell/")};

  // Every print run asks for the printer first: confirmed as it stands.
  const auto printerSetup = [&prompter] {
    prompter.Plan(QStringLiteral("Printer Setup"), [](QDialog&) { return int(QDialog::Accepted); });
  };

  // The client list and the client window.
  shots.Click(QStringLiteral("Module"), QStringLiteral("Client (Filer, Entity) Management"));
  shots.Window(QStringLiteral("client-list"), fvLocateClient, {QStringLiteral("clients/")});
  if (fvLocateClient) {
    QAbstractButton* edit = nullptr;
    for (QAbstractButton* b : fvLocateClient->findChildren<QAbstractButton*>())
      if (ReadCaption(b->text()).startsWith(QLatin1String("Edit"))) edit = b;
    shots.Dialog(QStringLiteral("client-window"), QStringLiteral("TfvClient"),
                 {QStringLiteral("clients/")}, [edit] {
                   if (edit) edit->click();
                 });
    fvLocateClient->hide();
  }

  // Every form window with a return in it.
  for (const int row : fvform::RegisteredFormRows()) {
    const fvform::TFormIdentity id = fvform::FormIdentity(row);
    TShots::Guarded([&] { AddSampleReturn(id.TablePrefix); });
    fvform::TFormWindow* w = shots.OpenForm(row);
    shots.Window(QStringLiteral("form-") + FormSlug(id.FormName), w,
                 {QStringLiteral("forms/") + FormSlug(id.FormName) + QLatin1Char('/'),
                  QStringLiteral("taxchild/"), QStringLiteral("dialogs/")});
    TShots::CloseForms();
  }

  // The main window with the client selected and the 1099-MISC window open; the runs of that
  // window: printing, PDF, electronic filing.
  const int misc = RowOf(QStringLiteral("1099-MISC"));
  if (fvform::TFormWindow* w = shots.OpenForm(misc)) {
    fvMain->ShowClientPane();
    shots.Window(QStringLiteral("main-window"), fvMain,
                 shell + QStringList{QStringLiteral("taxchild/"), QStringLiteral("dialogs/")});
    printerSetup();
    shots.Dialog(QStringLiteral("print-options"), QStringLiteral("GDI Print Options"),
                 {QStringLiteral("printing/GDIDlg.cpp"), QStringLiteral("printing/GDIBaseDlg.cpp")},
                 [&] { shots.Click(QStringLiteral("File"), QStringLiteral("Print Forms...")); });
    shots.Dialog(QStringLiteral("efile-fire"), QStringLiteral("Electronic Reporting Options"),
                 {QStringLiteral("efile/SelDrive.cpp")}, [w] { EFile(w); });
  }
  TShots::CloseForms();
  if (fmPDFOptions) {
    shots.Dialog(QStringLiteral("pdf-options"), QStringLiteral("PDF Output Options"),
                 {QStringLiteral("printing/PDFOptions.cpp")}, [] {
                   fmPDFOptions->Prepare(QStringLiteral("1099-MISC"));
                   fvui::prompter().execDialog(*fmPDFOptions);
                 });
  }

  // The W-2 wage file and the health-coverage (AIR) transmittal.
  if (fvform::TFormWindow* w = shots.OpenForm(RowOf(QStringLiteral("W-2")))) {
    shots.Dialog(QStringLiteral("efile-ssa"), QStringLiteral("Electronic Reporting Options"),
                 {QStringLiteral("efile/SelDriveW2.cpp"), QStringLiteral("forms/w2/")},
                 [w] { EFile(w); });
  }
  TShots::CloseForms();
  if (fvform::TFormWindow* w = shots.OpenForm(RowOf(QStringLiteral("1095-C")))) {
    prompter.Plan(QStringLiteral("1094-C Options"),
                  [](QDialog&) { return int(QDialog::Accepted); });
    shots.Dialog(QStringLiteral("efile-air"), QStringLiteral("XML Output Options"),
                 {QStringLiteral("forms/aca/")}, [w] { EFile(w); });
  }
  TShots::CloseForms();

  // A Bulk TIN matching response from the IRS, opened in the response window.
  {
    const QString folder = QDir(options.Main.ProgramFolder).filePath(QStringLiteral("BULK_TIN"));
    QDir().mkpath(folder);
    const QString response = QDir(folder).filePath(QStringLiteral("BULKTIN_1.TXT"));
    QFile f(response);
    if (f.open(QIODevice::WriteOnly)) {
      const char* const lines[][3] = {{"412345678", "JANE Q PUBLIC", "0"},
                                      {"412345679", "JOHN SAMPLE", "1"},
                                      {"412345680", "MARY EXAMPLE", "3"},
                                      {"412345681", "PAT ROE", "2"}};
      int n = 0;
      for (const auto& l : lines)
        f.write(QStringLiteral("2;%1;%2;%3T00AACME;%4\r\n")
                    .arg(QLatin1String(l[0]), QLatin1String(l[1]))
                    .arg(++n, 7, 10, QLatin1Char('0'))
                    .arg(QLatin1String(l[2]))
                    .toLatin1());
      f.close();
    }
    prompter.Plan(QStringLiteral("QFileDialog"), [response](QDialog& d) {
      // The file name box takes a chosen file only while it has no focus.
      if (QWidget* focused = d.focusWidget()) focused->clearFocus();
      static_cast<QFileDialog&>(d).selectFile(response);
      return int(QDialog::Accepted);
    });
    shots.Dialog(QStringLiteral("tin-matching"), QStringLiteral("BULKTIN Test Response Processing"),
                 {QStringLiteral("services/uBulkTINReport.cpp")}, [&] {
                   shots.Click(QStringLiteral("Module"),
                               QStringLiteral("Open a BULKTIN Response File..."));
                 });
  }

  // Backup and the database server.
  shots.Dialog(QStringLiteral("backup"), QStringLiteral("Formvale Backup/Restore Utility"),
               {QStringLiteral("services/fvBack.cpp")},
               [&] { shots.Click(QStringLiteral("Module"), QStringLiteral("Backup/Restore...")); });
  shots.Dialog(
      QStringLiteral("database-server"), QStringLiteral("Database Server"),
      {QStringLiteral("shell/uDatabaseServer.cpp"), QStringLiteral("shell/ServerFields.cpp")},
      [&] { shots.Click(QStringLiteral("Module"), QStringLiteral("Database Server...")); },
      [](QDialog& d) {
        const QList<QPair<const char*, const char*>> fields = {
            {"edHost", "db.example.org"},
            {"edStandby", "db2.example.org"},
            {"edDatabase", "fv2015"},
            {"edCaFile", "/etc/fv2015/root.crt"}};
        for (const auto& [name, text] : fields)
          if (auto* e = d.findChild<QLineEdit*>(QLatin1String(name)))
            e->setText(QLatin1String(text));
        if (auto* advanced = d.findChild<QToolButton*>(QStringLiteral("bAdvanced")))
          advanced->setChecked(true);
        d.adjustSize();
      });

  // The help window on the guide, showing what a search finds.
  if (args.size() == 4) {
    const QString built = QDir(options.Main.ProgramFolder).filePath(QStringLiteral("USERGUIDE"));
    fvhelp::TGuide guide = fvhelp::ReadGuide(args.at(2));
    QString error;
    QProcess compile;
    if (!guide.Errors.isEmpty()) {
      shots.Fail(QStringLiteral("help-window"), guide.Errors.join(QLatin1Char('\n')));
    } else if (!QDir().mkpath(built) || !fvhelp::WritePages(guide, built, error) ||
               !fvhelp::WriteHelpMap(guide, built, error) ||
               !fvhelp::WriteHelpProject(guide, built, error)) {
      shots.Fail(QStringLiteral("help-window"), error);
    } else {
      compile.start(args.at(3),
                    {QStringLiteral("-s"), QDir(built).filePath(QStringLiteral("fvhelp.qhcp")),
                     QStringLiteral("-o"), QDir(built).filePath(QStringLiteral("fvhelp.qhc"))});
      if (!compile.waitForFinished(120000) || compile.exitCode() != 0) {
        shots.Fail(QStringLiteral("help-window"),
                   QStringLiteral("qhelpgenerator: ") + QString::fromLocal8Bit(compile.readAll()));
      } else {
        fvshell::TfvHelpWindow::SetCacheFolder(root.filePath(QStringLiteral("help-cache")));
        ResetHelpMapper(built);
        shots.Click(QStringLiteral("Help"), QStringLiteral("Help Topics"));
        fvshell::TfvHelpWindow* help = fvshell::TfvHelpWindow::Instance(false);
        if (help && help->Tabs()) {
          help->resize(1000, 640);
          help->Tabs()->setCurrentIndex(2);
          help->SearchInput()->setText(QStringLiteral("void a return"));
          emit help->SearchInput()->returnPressed();
          TPicturePrompter::Settle();
          QListWidget* hits = help->SearchResults();
          for (int i = 0; i < hits->count(); ++i)
            if (hits->item(i)->flags() & Qt::ItemIsEnabled) {
              hits->setCurrentRow(i);
              emit hits->itemClicked(hits->item(i));
              break;
            }
          shots.Window(
              QStringLiteral("help-window"), help,
              {QStringLiteral("shell/HelpWindow.cpp"), QStringLiteral("shell/HelpSearch.cpp")});
          help->hide();
        } else {
          shots.Fail(QStringLiteral("help-window"), QStringLiteral("the help window did not open"));
        }
      }
    }
  }

  if (!pictures.WriteList())
    shots.Fail(QStringLiteral("PICTURES.txt"), QStringLiteral("cannot write"));
  const bool failed = shots.Failed();
  run.reset();
  if (root.path() != fallback.path()) root.removeRecursively();
  return failed ? 1 : 0;
}
