// The menu items of the about window, the tip of the day, the preferences window and the Help
// menu: their actions are built with the menus; this file creates the components behind them
// (the tips, the Help commands) and connects the actions to their windows. An action that the
// menus do not (yet) have is skipped.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/AboutDB.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "shell/Preferences.h"
#include "shell/Tips.h"

namespace {

// Sets the hints of the information pane and buttons when the mouse enters them, while a
// form window is open.
class TInformationHints : public QObject {
 public:
  TInformationHints(TfvMain& main, TfvHelpCommands& help)
      : QObject(&main), main_(main), help_(help) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Enter && !help_.ActiveFormName().isEmpty()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (watched == main_.pnInformation || watched == main_.sbInformation) {
        fvui::setHint(widget, help_.InformationHint());
      } else if (watched == main_.sbDueDates) {
        fvui::setHint(widget, help_.DueDatesHint());
      } else if (watched == main_.sbIRSInformation) {
        fvui::setHint(widget, help_.IrsInformationHint());
      }
    }
    return false;
  }

 private:
  TfvMain& main_;
  TfvHelpCommands& help_;
};

// The About box of the Help menu: the one that exists comes to the front.
void ShowAboutBox() {
  if (fvAbout) {
    fvAbout->show();
    fvAbout->raise();
    fvAbout->activateWindow();
    return;
  }
  auto* about = new TfvAbout();
  about->SetAboutMode();
  about->show();
}

}  // namespace

void TfvMain::ConnectShellWindowActions() {
  // The tips component and the Help commands belong to the main window.
  if (!Tips1) {
    Tips1 = new TTips(&SettingsKey(), this);
    Tips1->setObjectName(QStringLiteral("Tips1"));
    SetUpMainWindowTips(*Tips1);
  }
  TTips* tips = Tips1;
  TfvHelpCommands* help = HelpCommandsOf(*this);
  if (!help) help = new TfvHelpCommands(*this);

  auto on = [this](QAction* action, std::function<void()> run) {
    if (action) connect(action, &QAction::triggered, this, fvui::guarded(std::move(run)));
  };
  auto opening = [this](QMenu* menu, std::function<void()> run) {
    if (menu) connect(menu, &QMenu::aboutToShow, this, fvui::guarded(std::move(run)));
  };

  // About, tip of the day.
  on(muMainHelpAboutFV, [] { ShowAboutBox(); });
  on(muMainHelpTipoftheDay, [tips] { tips->Execute(); });
  on(muMainHelpAboutDB, [] {
    if (!FVDM) return;
    TAboutFormvaleDB window(*FVDM);
    fvui::prompter().execDialog(window);
  });

  // Preferences.
  QAction* const pages[] = {muMainPreferencesDesktop, muMainPreferencesFocusColors,
                            muMainPreferencesPrinters, muMainPreferencesOffsets,
                            muMainPreferencesUSPS};
  for (int page = 0; page < 5; ++page) {
    on(pages[page], [this, page] { ShowPreferences(PreferencesHostOf(*this), page, this); });
  }
  opening(muMainPreferences, [this] {
    ClearStatusText();
    CloseAboutAndNotice();
    if (muMainPreferencesOkayToExit)
      muMainPreferencesOkayToExit->setVisible(!Settings().OkayToExit);
    if (muMainPreferencesCheckForUpdates) {
      muMainPreferencesCheckForUpdates->setEnabled(true);
      // The item shows whether the check is on (image 33) or off (34).
      fvshell::SetMenuImage(muMainPreferencesCheckForUpdates, Settings().CheckForUpdates
                                                                  ? fvshell::miUpdatesOn
                                                                  : fvshell::miUpdatesOff);
    }
  });
  on(muMainPreferencesCheckForUpdates, [this] {
    fvui::prompter().beep();
    Settings().CheckForUpdates =
        Vexmo::MessageBoxTopMost(QStringLiteral("Should Formvale check for updates at startup?"),
                                 QStringLiteral("Check for Updates"), Vexmo::mbsYesNo,
                                 Vexmo::mdbFirst, Vexmo::miQuestion) == Vexmo::IDYES;
    SaveSettings(QStringLiteral("Desktop"));
  });
  on(muMainPreferencesOkayToExit, [this] { Settings().OkayToExit = true; });

  // Help menu.
  opening(muMainHelp, [help] { help->muMainHelpClick(); });
  on(muMainHelpTopics, [help] { help->muMainHelpTopicsClick(); });
  on(muMainHelpQuickStart, [help] { help->muMainHelpQuickStartClick(); });
  on(muMainHelpACATCC, [help] { help->muMainHelpACATCCClick(); });
  on(muMainHelpACAUpload, [help] { help->muMainHelpACATestClick(); });
  on(muMainHelpUserManual, [help] { help->muMainHelpManualClick(); });
  on(muMainHelpImportMappingManual, [help] { help->muMainHelpImportManualClick(); });
  on(muMainHelpSimpleEfileIRS, [help] { help->ShowHelpContext(3800); });
  on(muMainHelpSimpleEfileSSA, [help] { help->ShowHelpContext(3810); });
  // F1 everywhere: the topic of the focused control, its box, page, window or dialog; where
  // none has one, what Help Topics opens.
  fvui::SetContextHelpLauncher([h = QPointer<TfvHelpCommands>(help)](int context) {
    if (!h) return;
    if (context > 0)
      h->ShowHelpContext(context);
    else
      h->muMainHelpTopicsClick();
  });
  on(muMainHelpIRSGeneralInstructions, [help] { help->muMainHelpGeneralInstructionsClick(); });
  on(muMainHelpIRSInstructions, [help] { help->pnInformationClick(); });
  on(muMainHelpFIREOverview, [help] { help->muMainHelpFireOverviewClick(); });
  on(muMainHelpAcrobat, [help] { help->muMainHelpAcrobatClick(); });
  on(muMainHelpFAQ, [help] { help->muMainHelpFAQClick(); });
  on(muMainHelpFacebook, [help] { help->muMainHelpFacebookClick(); });
  on(muMainHelpVexmoForms, [help] { help->muMainHelpVexmoFormsClick(); });
  on(muMainHelpHomePage, [help] { help->muMainHelpHomePageClick(); });
  on(muMainHelpSupport, [help] { help->muMainHelpSupportClick(); });
  on(muMainHelpOEMSupplies, [help] { help->muMainHelpOEMSuppliesClick(); });
  on(muMainHelpIRSFIRE, [help] { help->ShowHelpContext(696); });
  on(muMainHelpSSABSO, [help] { help->ShowHelpContext(700); });
  on(muMainModuleTINMatchingHelp, [help] { help->ShowHelpContext(2970); });
  on(muMainHelpPrintForm4419, [help] { help->muMainHelpForm4419Click(); });
  on(muMainHelpPrintForm8809, [help] { help->muMainHelpForm8809Click(); });
  on(muMainHelpPrintFormW9, [help] { help->muMainHelpFormW9Click(); });
  on(muMainHelpPrintFormW9S, [help] { help->muMainHelpFormW9SClick(); });
  on(muMainHelpPrintFormSS4, [help] { help->muMainHelpFormSS4Click(); });
  on(muMainHelpUSPS, [help] { help->muMainHelpUSPSClick(); });
  on(muMainHelpSampleFiles, [help] { help->muMainHelpSampleFilesClick(); });
  if (QAction* codes = muMainHelpFIPSCodes) {
    codes->setCheckable(true);
    connect(codes, &QAction::triggered, this,
            fvui::guarded([help](bool checked) { help->muMainHelpStateCodesClick(checked); }));
  }
  if (QAction* codes = muMainHelpCountryCodes) {
    codes->setCheckable(true);
    connect(codes, &QAction::triggered, this,
            fvui::guarded([help](bool checked) { help->muMainHelpCountryCodesClick(checked); }));
  }

  // The information buttons and pane of a form window, the TIN-matching pane's help.
  const std::pair<QToolButton*, void (TfvHelpCommands::*)()> buttons[] = {
      {sbInformation, &TfvHelpCommands::pnInformationClick},
      {sbDueDates, &TfvHelpCommands::sbDueDatesClick},
      {sbIRSInformation, &TfvHelpCommands::sbIRSInformationClick}};
  auto* hints = new TInformationHints(*this, *help);
  for (const auto& [button, handler] : buttons) {
    if (!button) continue;
    connect(button, &QToolButton::clicked, this, fvui::guardSlot(help, handler));
    button->installEventFilter(hints);
  }
  if (pnInformation) pnInformation->installEventFilter(hints);
  OnTINStatusDoubleClick = [help] { help->ShowHelpContext(3880); };
}
