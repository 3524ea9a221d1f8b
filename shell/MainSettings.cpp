// The main window's settings: LoadSettings reads every value of the settings key "FORMVALE"
// into TfvSettings (with the defaults and range rules of MainSettings.h), SaveSettings writes one
// group of them back, ApplySettingsToUI makes the window follow them. Also the main window's
// CloseAboutAndNotice, which every menu opening runs first.
// Values are only ever written by the groups below and nothing is deleted. A value that cannot
// be read takes its default; a failing store ends the load or save after the window was made to
// follow what was read.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QToolButton>

#include "controls/Balloon.h"
#include "controls/FocusColor.h"
#include "controls/TopMostDialogs.h"
#include "core/fvdm/StateInf.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/Printers.h"
#include "core/vexmo/PrivateFiles.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ProgressThrottle.h"
#include "shell/About.h"
#include "shell/HintDelays.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"

namespace {

const QString kDatabase = QStringLiteral("Database");
const QString kDesktop = QStringLiteral("Desktop");
const QString kWindows = QStringLiteral("Windows");
const QString kHints = QStringLiteral("Hints");
const QString kFocusColors = QStringLiteral("FocusColors");
const QString kPrinter = QStringLiteral("Printer");
const QString kPrinterNames = QStringLiteral("Printer\\FV2015");
const QString kImport = QStringLiteral("Import");
const QString kImportYear = QStringLiteral("Import\\FV2015");
const QString kYear = QStringLiteral("FV2015");
const QString kPriorYear = QStringLiteral("VO2014");

// The "Desktop" Booleans SaveSettings writes, in its order ("RealTimeMode" is read only).
struct DesktopFlag {
  const char* name;
  bool TfvSettings::*value;
};
constexpr DesktopFlag kDesktopFlags[] = {
    {"EnterIsTab", &TfvSettings::EnterIsTab},
    {"TaskBarMessage8X6", &TfvSettings::TaskBarMessage8X6},
    {"SSAApproved", &TfvSettings::SSAApproved},
    {"MAPIMail", &TfvSettings::MAPIMail},
    {"WEBMail", &TfvSettings::WEBMail},
    {"SuppressDashes", &TfvSettings::SuppressDashes},
    {"TruncateSSN", &TfvSettings::TruncateSSN},
    {"DupTINAlert", &TfvSettings::DupTINAlert},
    {"AutoSelect", &TfvSettings::AutoSelect},
    {"ConfirmDeletes", &TfvSettings::ConfirmDeletes},
    {"CapitalizeFirst", &TfvSettings::CapitalizeFirst},
    {"RepeatCSZ", &TfvSettings::RepeatCSZ},
    {"SuppressZero", &TfvSettings::SuppressZero},
    {"AutoMaticReturn", &TfvSettings::AutoMaticReturn},
    {"ImpliedDecimal", &TfvSettings::ImpliedDecimal},
    {"AutoInsert", &TfvSettings::AutoInsert},
    {"Background", &TfvSettings::Background},
    {"BackupReminder", &TfvSettings::BackupReminder},
    {"FormsDivision2015", &TfvSettings::FormsDivision2015},
    {"IntegratedBrowserDlg", &TfvSettings::IntegratedBrowserDlg},
    {"IntegratedBrowser", &TfvSettings::IntegratedBrowser},
    {"CheckForUpdates", &TfvSettings::CheckForUpdates},
};

// The "Printer" Booleans after the printer names, in their order.
constexpr DesktopFlag kPrinterFlags[] = {
    {"AutoRelease", &TfvSettings::AutoRelease},
    {"SuppressPrintSet", &TfvSettings::SuppressPrintSet},
    {"SuppressPrintDlg", &TfvSettings::SuppressPrintDlg},
    {"SuppressControlNumber", &TfvSettings::SuppressControlNumber},
    {"AutoDownload", &TfvSettings::AutoDownload},
};

QString L(const char* text) { return QString::fromLatin1(text); }

// A value kept in one byte: the low eight bits of the stored number.
int ReadByte(const fvsettings::IniFile& key, const QString& section, const char* name, int def) {
  return key.readInteger(section, L(name), def) & 0xFF;
}

// The colour of a stored number, read as 64-bit so that any decimal text is judged.
QColor ReadColor(const fvsettings::IniFile& key, const QString& section, const char* name,
                 const QColor& def) {
  bool ok = false;
  const qint64 stored = key.readString(section, L(name)).trimmed().toLongLong(&ok);
  return ok ? ColorFromStored(stored, def) : def;
}

std::array<double, FormCatalogRows> TfvSettings::*const kOffsetArrays[4] = {
    &TfvSettings::LaserRowOffsets, &TfvSettings::LaserColOffsets, &TfvSettings::GDIRowOffsets,
    &TfvSettings::GDIColOffsets};

// A folder without one final separator of either kind, for comparing.
QString WithoutFinalSeparator(QString folder) {
  if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
  return folder;
}

// The font style bits of the balloon's font.
constexpr int kStyleStrikeOut = 1, kStyleUnderline = 2, kStyleItalic = 4, kStyleBold = 8;

}  // namespace

QString PrinterKindName(int kind) {
  static const char* const names[PrinterKindCount] = {"DotReport", "DotForm",     "GDIReport",
                                                      "GDIForm",   "LaserReport", "LaserForm"};
  return kind >= 0 && kind < PrinterKindCount ? L(names[kind]) : QString();
}

QColor ColorFromStored(qint64 stored, const QColor& fallback) {
  if (stored < 0 || stored > 0xFFFFFF) return fallback;
  return QColor(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
}

int StoredFromColor(const QColor& colour) {
  const QColor c = colour.toRgb();
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QString StoredFromReal(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0.00");
  QString text = QString::number(value, 'g', 15);
  text.replace(QLatin1String("e+"), QLatin1String("E"));
  text.replace(QLatin1Char('e'), QLatin1Char('E'));
  return text;
}

bool RealFromStored(const QString& text, double* value) {
  bool ok = false;
  const double v = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// --- loading -----------------------------------------------------------------------------------

void TfvMain::LoadSettings() {
  try {
    fvsettings::SettingsStore& key = *settings_;
    key.reload();  // another window or another run may have written it
    TfvSettings& s = settingsValues_;
    const TfvSettings defaults;

    if (PriorYearDatabasePath.isEmpty()) {
      PriorYearDatabasePath = key.readString(kDatabase, kPriorYear).trimmed();
    }

    // "Desktop", with "Windows" "OkayToExit" among them.
    auto flag = [&key](const QString& section, const char* name, bool def) {
      return key.readBool(section, L(name), def);
    };
    for (const DesktopFlag& f : kDesktopFlags) {
      s.*(f.value) = flag(kDesktop, f.name, defaults.*(f.value));
    }
    if (s.MAPIMail && s.WEBMail) s.MAPIMail = false;
    s.RealTimeMode = flag(kDesktop, "RealTimeMode", defaults.RealTimeMode);
    s.OkayToExit = flag(kWindows, "OkayToExit", defaults.OkayToExit);

    // "Hints": the behaviour.
    s.HintsEnabled = flag(kHints, "Enabled", defaults.HintsEnabled);
    s.HintShape = ReadByte(key, kHints, "Shape", defaults.HintShape);
    s.HintCorner = std::min(ReadByte(key, kHints, "Corner", defaults.HintCorner), 3);
    s.HintShowDelay = ReadByte(key, kHints, "ShowDelay", defaults.HintShowDelay);
    s.HintHideDelay = ReadByte(key, kHints, "HideDelay", defaults.HintHideDelay);

    // Folders and files of single sections.
    s.AccuwagePath = key.readString(L("Accuwage"), kYear);
    s.ImportMappingPath = key.readString(kImport, kYear);
    s.DatabaseBackupFolder = key.readString(L("Backup"), kYear, BackupFolder);
    s.ClientBackupFolder = key.readString(L("ClientBackup"), kYear, BackupFolder);
    s.PdfOutputFolder = key.readString(L("VexmoPDF"), kYear, PdfFolder);
    s.PreviousSessionId = key.readString(L("LastSession"), kYear);

    // "Hints": the balloon's look.
    const QPalette palette = QApplication::palette();
    s.HintColor = ReadColor(key, kHints, "BColor", palette.color(QPalette::ToolTipBase));
    s.HintFontName = key.readString(kHints, L("FontName"), defaults.HintFontName);
    s.HintFontSize = key.readInteger(kHints, L("FontSize"), defaults.HintFontSize);
    s.HintFontColor = ReadColor(key, kHints, "FontColor", palette.color(QPalette::WindowText));
    s.HintFontStyle = key.readInteger(kHints, L("FontStyle"), defaults.HintFontStyle);
    if (BalloonHint1) {
      BalloonHint1->setColor(s.HintColor);
      QFont font(fvui::FontFace(s.HintFontName));
      if (s.HintFontSize > 0) font.setPointSize(s.HintFontSize);
      font.setStrikeOut(s.HintFontStyle & kStyleStrikeOut);
      font.setUnderline(s.HintFontStyle & kStyleUnderline);
      font.setItalic(s.HintFontStyle & kStyleItalic);
      font.setBold(s.HintFontStyle & kStyleBold);
      BalloonHint1->setFont(font);
      BalloonHint1->setFontColor(s.HintFontColor);
    }

    // "FocusColors".
    s.FocusBGColor = ReadColor(key, kFocusColors, "BGColor", defaults.FocusBGColor);
    s.FocusFGColor = ReadColor(key, kFocusColors, "FGColor", defaults.FocusFGColor);
    s.FocusActive = flag(kFocusColors, "Active", defaults.FocusActive);
    if (!FocusColor1) FocusColor1 = new TFocusColor(this);
    FocusColor1->setBackgroundColor(s.FocusBGColor);
    FocusColor1->setForegroundColor(s.FocusFGColor);
    FocusColor1->setActive(s.FocusActive);
    ShowBackground(TrueColorDisplay && s.Background);

    // "Printer".
    const QString lgd = key.readString(kPrinter, L("ConfigLGD"), defaults.ConfigLGD).left(1);
    s.ConfigLGD =
        (lgd == QLatin1String("D") || lgd == QLatin1String("G") || lgd == QLatin1String("L"))
            ? lgd
            : QStringLiteral("G");
    s.AdjustClipping = flag(kPrinter, "AdjustClipping", defaults.AdjustClipping);
    s.NewJobPerPage = flag(kPrinter, "NewJobPerPage", defaults.NewJobPerPage);
    s.BatchSize = key.readInteger(kPrinter, L("BatchSize"), defaults.BatchSize);
    s.VReg = key.readInteger(kPrinter, L("VReg"), defaults.VReg);
    if (s.VReg < 0 || s.VReg > 75) s.VReg = 0;
    s.W2Width = ReadByte(key, kPrinter, "W2Width", defaults.W2Width);
    s.W2Offset = ReadByte(key, kPrinter, "W2Offset", defaults.W2Offset);
    if (s.W2Offset > 3) s.W2Offset = 0;
    s.OHOffset = key.readInteger(kPrinter, L("OHOffset"), defaults.OHOffset);
    s.OVOffset = key.readInteger(kPrinter, L("OVOffset"), defaults.OVOffset);

    // "Printer\FV2015": each name must be a printer the system has, or the program's own PDF
    // output (listed on every machine). The spooler is asked for its list once.
    const QStringList installed = SystemPrinterNames ? SystemPrinterNames() : Vexmo::PrinterNames();
    const QString selected =
        SelectedPrinterName ? SelectedPrinterName() : Vexmo::GetCurrentPrinterName(installed);
    for (int kind = 0; kind < PrinterKindCount; ++kind) {
      const QString name = key.readString(kPrinterNames, PrinterKindName(kind), selected);
      s.Printers[kind] =
          fvreport::isPdfPrinter(name) ? fvreport::pdfPrinterName()
                                       : (installed.contains(name) ? name : selected);
    }
    for (const DesktopFlag& f : kPrinterFlags) {
      s.*(f.value) = flag(kPrinter, f.name, defaults.*(f.value));
    }
    s.TimeDelay = key.readInteger(kPrinter, L("TimeDelay"), defaults.TimeDelay);

    // "Import".
    s.DOSDirectory = key.readString(kImport, L("DOSDirectory"), ProgramFolder);
    s.TextImportFolder = key.readString(kImportYear, L("TextDirectory"),
                                        ProgramFolder + QStringLiteral("/SCHEMA/2015/"));
    s.IrstaxImportFolder = key.readString(kImport, L("IRSTAXDirectory"), QDir::rootPath());

    // The offsets: a form whose four texts are not all numbers gets four zeros.
    for (int i = 0; i < FormCatalogRows; ++i) {
      const QString form = FormCatalogText(i, fcName);
      double values[4] = {0, 0, 0, 0};
      bool all = true;
      for (int k = 0; k < 4; ++k) {
        const QString text = key.readString(L(kOffsetSections[k]), form, QStringLiteral("0.00"));
        all = RealFromStored(text, &values[k]) && all;
      }
      for (int k = 0; k < 4; ++k) (s.*kOffsetArrays[k])[i] = all ? values[k] : 0.0;
    }

    // The maker's web server of the version check.
    s.VersionHost = key.readString(L("Web"), L("Version"), defaults.VersionHost).trimmed();
  } catch (...) {
    ApplySettingsToUI();
    throw;
  }
  ApplySettingsToUI();
}

// --- saving ------------------------------------------------------------------------------------

void TfvMain::SaveSettings(const QString& Section) {
  try {
    fvsettings::SettingsStore& key = *settings_;
    const TfvSettings& s = settingsValues_;
    fvsettings::IniFile::Batch batch(key);
    const bool all = Section == QLatin1String("*");

    if (Section == QLatin1String("LastSession")) {
      key.writeString(L("LastSession"), kYear, SessionId);
    }

    if (all || Section == kDesktop) {
      for (const DesktopFlag& f : kDesktopFlags) key.writeBool(kDesktop, L(f.name), s.*(f.value));
      key.writeBool(kHints, L("Enabled"), s.HintsEnabled);
      key.writeInteger(kHints, L("Shape"), s.HintShape & 0xFF);
      key.writeInteger(kHints, L("Corner"), s.HintCorner & 0xFF);
      key.writeInteger(kHints, L("ShowDelay"), s.HintShowDelay & 0xFF);
      key.writeInteger(kHints, L("HideDelay"), s.HintHideDelay & 0xFF);
      key.writeString(L("Accuwage"), kYear, s.AccuwagePath);
      key.writeString(kImport, kYear, s.ImportMappingPath);
      key.writeInteger(kHints, L("BColor"), StoredFromColor(s.HintColor));
      key.writeString(kHints, L("FontName"), s.HintFontName);
      key.writeInteger(kHints, L("FontSize"), s.HintFontSize);
      key.writeInteger(kHints, L("FontColor"), StoredFromColor(s.HintFontColor));
      key.writeInteger(
          kHints, L("FontStyle"),
          s.HintFontStyle & (kStyleStrikeOut | kStyleUnderline | kStyleItalic | kStyleBold));
      key.writeInteger(kFocusColors, L("BGColor"), StoredFromColor(s.FocusBGColor));
      key.writeInteger(kFocusColors, L("FGColor"), StoredFromColor(s.FocusFGColor));
      key.writeBool(kFocusColors, L("Active"), s.FocusActive);
      key.writeString(kPrinter, L("ConfigLGD"), s.ConfigLGD);
      key.writeBool(kPrinter, L("AdjustClipping"), s.AdjustClipping);
      key.writeBool(kPrinter, L("NewJobPerPage"), s.NewJobPerPage);
      key.writeInteger(kPrinter, L("BatchSize"), s.BatchSize);
      key.writeInteger(kPrinter, L("VReg"), s.VReg);
      key.writeInteger(kPrinter, L("W2Width"), s.W2Width & 0xFF);
      key.writeInteger(kPrinter, L("W2Offset"), s.W2Offset & 0xFF);
      key.writeInteger(kPrinter, L("OHOffset"), s.OHOffset);
      key.writeInteger(kPrinter, L("OVOffset"), s.OVOffset);
      for (int kind = 0; kind < PrinterKindCount; ++kind) {
        key.writeString(kPrinterNames, PrinterKindName(kind), s.Printers[kind]);
      }
      for (const DesktopFlag& f : kPrinterFlags) key.writeBool(kPrinter, L(f.name), s.*(f.value));
      key.writeInteger(kPrinter, L("TimeDelay"), s.TimeDelay);
      for (int i = 0; i < FormCatalogRows; ++i) {
        const QString form = FormCatalogText(i, fcName);
        for (int k = 0; k < 4; ++k) {
          key.writeString(L(kOffsetSections[k]), form, StoredFromReal((s.*kOffsetArrays[k])[i]));
        }
      }
    }

    if (all || Section == kWindows) {
      key.writeBool(kWindows, L("OkayToExit"), s.OkayToExit);
      if (fvStateInformation) {
        const QString stateInfo = QStringLiteral("StateInfo");
        key.writeInteger(stateInfo, L("Left"), fvStateInformation->x());
        key.writeInteger(stateInfo, L("Top"), fvStateInformation->y());
        key.writeBool(stateInfo, L("Visible"), fvStateInformation->isVisible());
      }
      QWidget* list = ClientListHooks.Window ? ClientListHooks.Window() : nullptr;
      if (list) {
        const QString locate = QStringLiteral("LocateClient");
        key.writeInteger(locate, L("Width"), list->width());
        key.writeInteger(locate, L("Height"), list->height());
        key.writeString(locate, L("Index"),
                        ClientListHooks.IndexName ? ClientListHooks.IndexName() : QString());
        key.writeString(locate, L("ClientOnLine"), ::ActiveClientId);
        key.writeString(locate, L("UserName"), Vexmo::GetWindowsUserName());
        key.writeString(locate, L("Filter"),
                        ClientListHooks.FilterText ? ClientListHooks.FilterText() : QString());
        key.writeBool(locate, L("StayOnTop"),
                      list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        int lastForm = -1;
        const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
        if (!children.isEmpty() && children.constLast()->widget()) {
          lastForm = children.constLast()->widget()->property("Tag").toInt();
        }
        key.writeInteger(QStringLiteral("LocateClient\\LastForm"), kYear, lastForm);
      }
    }

    if (all || Section == kImport) {
      key.writeString(kImport, L("DOSDirectory"), s.DOSDirectory);
      if (WithoutFinalSeparator(s.TextImportFolder) != WithoutFinalSeparator(BackupFolder)) {
        key.writeString(kImportYear, L("TextDirectory"), s.TextImportFolder);
      }
      key.writeString(kImport, L("IRSTAXDirectory"), s.IrstaxImportFolder);
      key.writeString(kDatabase, kYear, DatabasePath);
      key.writeString(L("Backup"), kYear, s.DatabaseBackupFolder);
      key.writeString(L("ClientBackup"), kYear, s.ClientBackupFolder);
      key.writeString(L("VexmoPDF"), kYear, s.PdfOutputFolder);
    }
    batch.commit();
  } catch (...) {
    ApplySettingsToUI();
    throw;
  }
  ApplySettingsToUI();
}

// --- the window follows the settings -----------------------------------------------------------

void TfvMain::ShowBackground(bool on) {
  backgroundShown_ = on;
  if (!mdiArea_) return;
  if (!on) {
    mdiArea_->setBackground(QApplication::palette().brush(QPalette::Dark));
    return;
  }
  // The picture: a diagonal wash from the program's deep blue into the work-space colour,
  // stretched over the whole work space whatever its size. Stretched to the work space itself,
  // not to the part being painted: a part painted again (where a window closed) would show a
  // wash of its own, a tile.
  QLinearGradient wash(0, 0, 1, 1);
  wash.setCoordinateMode(QGradient::StretchToDeviceMode);
  wash.setColorAt(0.0, QColor(0x1F, 0x3A, 0x6E));
  wash.setColorAt(0.6, QColor(0x5B, 0x7F, 0xB4));
  wash.setColorAt(1.0, QApplication::palette().color(QPalette::Dark));
  mdiArea_->setBackground(QBrush(wash));
}

void TfvMain::ApplySettingsToUI() {
  const TfvSettings& s = settingsValues_;
  DeleteGlyph = s.ConfirmDeletes ? 1004 : 1005;
  NewGlyph = s.AutoInsert ? 1007 : 1008;
  // The buttons' pictures follow: each resource is the picture of its command.
  for (const auto& [name, glyph] : {std::pair{"sbDeleteRecipient", DeleteGlyph},
                                    std::pair{"sbNewRecipient", NewGlyph}}) {
    for (QObject* o : findChildren<QObject*>(QLatin1String(name))) {
      o->setProperty("GlyphResource", glyph);
      if (auto* button = qobject_cast<QToolButton*>(o))
        fvshell::SetMenuImage(button, fvshell::GlyphResourceImage(glyph));
    }
  }

  // The program's PDF output writes into the PDF folder of the settings (made when missing).
  fvreport::setPdfOutputFolderProvider([this] {
    const QString folder = fvMain == this ? Settings().PdfOutputFolder : QString();
    if (!folder.isEmpty()) Vexmo::MakePrivateFolder(folder);
    return folder;
  });

  // Hints: shown or not, long parts to the Messages pane.
  fvui::HintManager& hints = fvui::HintManager::instance();
  hints.setShowHints(s.HintsEnabled);
  hints.setStatusCallback([this](const QString& longHint) {
    if (fvMain == this) ShowLongHint(longHint);
  });
  if (BalloonHint1) {
    BalloonHint1->setShape(s.HintShape == 1 ? bsRectangle : bsRoundRect);
    static constexpr TBalloonPosition corners[4] = {bpBelowLeft, bpBelowRight, bpAboveLeft,
                                                    bpAboveRight};
    BalloonHint1->setPosition(corners[std::clamp(s.HintCorner, 0, 3)]);
  }
  // The application's hint pause and hide pause.
  fvshell::SetApplicationHintDelays(s.HintShowDelay * 1000, s.HintHideDelay * 1000, BalloonHint1);

  // The active form window's hints and captions follow the settings.
  if (mdiArea_ && !mdiArea_->subWindowList().isEmpty()) {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (!active) active = mdiArea_->subWindowList().constLast();
    if (active && active->widget()) {
      QCoreApplication::postEvent(active->widget(), new QEvent(kRefreshHintsEvent));
    }
  }
}

void TfvMain::PrepareHint(QString& HintText, bool& CanShow, QWidget* HintControl) {
  const TfvSettings& s = settingsValues_;
  CanShow = s.HintsEnabled && (!HintControl || HintControl->isEnabled());
  if (!CanShow) return;
  if (BalloonHint1) {
    BalloonHint1->setShape(s.HintShape == 1 ? bsRectangle : bsRoundRect);
    static constexpr TBalloonPosition corners[4] = {bpBelowLeft, bpBelowRight, bpAboveLeft,
                                                    bpAboveRight};
    BalloonHint1->setPosition(corners[std::clamp(s.HintCorner, 0, 3)]);
  }
  // The pauses are those of the settings as they are now, whoever changed the application's.
  fvshell::SetApplicationHintDelays(s.HintShowDelay * 1000, s.HintHideDelay * 1000, BalloonHint1);
  HintText.replace(QLatin1Char('~'), QLatin1String("\r\n"));
}

void TfvMain::ShowLongHint(const QString& Hint) {
  // The pane cleared (its plain look, blinking off), then the long part, even while balloons are
  // off. The hint comes from an event of the control under the mouse: no events run here.
  if (!pnMessages) return;
  PlainMessagesPane();
  pnMessages->setText(Hint);
}

void TfvMain::AppActivate() {
  fvui::LetEventsRun(0);
  if (!BringTopMostDialogToFront()) {
    // The active window: a modal window of the program, else the window that has the focus,
    // else this one; with this one, its active form window too.
    QWidget* form = QApplication::activeModalWidget();
    if (!form) form = QApplication::activeWindow();
    if (!form) form = this;
    form->show();
    form->raise();
    form->activateWindow();
    if (form == this && mdiArea_) {
      if (QMdiSubWindow* sub = ActiveFormWindow()) {
        sub->show();
        sub->raise();
        mdiArea_->setActiveSubWindow(sub);
      }
    }
  }
  fvui::LetEventsRun(0);
}

void TfvMain::CloseAboutAndNotice() {
  ShowNotification(QString(), QString());
  if (fvAbout && fvAbout->AboutMode) {
    try {
      fvAbout->close();
    } catch (...) {
    }
  }
}
