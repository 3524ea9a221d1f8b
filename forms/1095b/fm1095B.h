// Tfv1095B: the Form 1095-B window (Health Coverage). It is the form-window mechanism read from
// the 1095-B description: the table "T5BM" + client id with its covered individuals in
// "T5BD" + client id (the description's detail table), the responsible individual's boxes, the
// policy origin and SHOP identifier, the responsible individual's months of coverage and the
// save checks; the sponsor (the employer of Part II) is the client's sponsor block, edited on the
// client window's "Sponsor" page.
//
// What it must never do: keep a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "forms/aca/ACAWindow.h"

const fvform::TFormDescription& Form1095BDescription();

// The six calculated sponsor fields keep their value only for an origin of policy "A" or "B".
QString SponsorTextIfEmployerCoverage(const QString& originOfPolicy, const QString& text);

class QPlainTextEdit;
class TTaxPanel;
class QToolButton;

class Tfv1095B : public aca::TAcaWindow {
  Q_OBJECT

 public:
  explicit Tfv1095B(QWidget* parent = nullptr);
  ~Tfv1095B() override;

  // The filer's header, then the sponsor's memo; both memos sized by their lines.
  bool RefreshPayerHeader() override;
  // File > "Sponsor Information", the sponsor button, a click on the sponsor box or memo: the
  // client window on its "Sponsor" page, then the header again.
  void muMainFileSponsorInformationClick();
  // The policy origin's list dropped down (the codes' notice shown) and closed (hidden again).
  void coPolicyOriginDropDown();
  void coPolicyOriginCloseUp();
  // The sponsor's memo shows only for an origin of "A" or "B".
  void coPolicyOriginChange();
  // The months of coverage of the responsible individual ("ALL" and the twelve months), one
  // panel: while the focus is in it the panel takes the active caption's colours, the month in
  // focus sky blue; left, the panel is button face with a black caption and the month white.
  void pnMonthsOfCoverageEnter();
  void pnMonthsOfCoverageExit();
  void pnMJTDEnter(QWidget* month);
  void pnMJTDExit(QWidget* month);
  // The boxes of that panel, "ALL" first.
  QList<TTaxPanel*> MonthsOfCoverage() const;
  static bool IsMonthOfCoverage(const QString& controlName);

  QPlainTextEdit* memoSponsorInformation = nullptr;
  QToolButton* sbSponsor = nullptr;

  static void Register();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<Tfv1095B> fv1095B;
