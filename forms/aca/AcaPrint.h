// Printing of the health-coverage forms: Forms 1095-B and 1095-C with their covered individuals
// (continuation pages included) and the 1094-B and 1094-C transmittals, on any printer from form
// templates, through the "GDI Print Options" dialog. The form's own print table (TAcaPrintForm)
// names the templates, their sizes and places and the first covered line; the token routines
// below give the value of every "~" token; the driver walks the returns copy by copy:
//   1 template   the IRS copy (landscape): the form, or on request only the continuation sheets
//                of the returns with more covered individuals than the form holds;
//   2 templates  the recipient's copy: mailer top and form, a second page for the continuation
//                only when the return needs one;
//   3 templates  the filer's copy: form and continuation on one page;
//   4 templates  "Save to PDF": form and continuation, then the instructions page;
//   5 templates  pressure seal on legal paper: form, continuation and the mailer label.
// On the PDF printer a pass set up for one PDF per recipient gives each return its own file,
// encrypted when asked (the delivery index is written after the run).
//
// Landscape pages (the IRS copies, the IRS 1094-B/C) are landscape pages of the document: the
// PDF page is wider than high and the printer is told the orientation.
//
// What it must never do: leave covered individuals out without saying so (a return with more
// than the 18 the forms hold prints them up to the 18th and its ID # is named in the status),
// print a void or printed return, or mark a return printed before the job that carried it ended.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "forms/aca/ACAShared.h"

namespace fvdb {
class Dataset;
}
namespace fvform {
class TFormWindow;
}

namespace aca {

// A template and its place on the sheet in inches (Top < 0: the caller gives the top).
struct TAcaTemplatePlace {
  QString Template;
  double Width = 0, Height = 0, Left = 0, Top = -1;
};

constexpr int kCoveredLines = 18;        // covered individuals the forms hold (with continuation)
constexpr int kCoveredOnForm = 6;        // lines on the form itself
using TCoveredLines = std::array<TCoveredIndividual, kCoveredLines>;

// What differs between the 1095-B and 1095-C printing.
struct TAcaPrintForm {
  QString FormName;         // "1095-C"
  QString TransmittalName;  // "1094-C"
  bool Employee = true;     // 1095-C (offer and coverage, employee name); else 1095-B
  int FirstCoveredLine = 17;
  TAcaTemplatePlace Form, IRSForm, Continuation, IRSContinuation, MailerTop, Instructions,
      SealForm, SealContinuation, SealLabel;
  // The transmittal pages: information copy, IRS copy.
  QVector<QPair<TAcaTemplatePlace, TAcaTemplatePlace>> TransmittalPages;
  // The 1094-C options asked before the transmittal prints (empty: none); false cancels.
  std::function<bool(fvform::TFormWindow&)> TransmittalOptions;
  // The ALE group members of Part IV (empty: none).
  std::function<void(std::array<TALEMember, 30>&)> LoadMembers;
};
const TAcaPrintForm& Print1095CForm();
const TAcaPrintForm& Print1095BForm();
// The print table of a window by its form name.
TAcaPrintForm& AcaPrintFormFor(const QString& formName);

// The marks of a copy: "+" and "," on every copy but the IRS one, "X" and nothing there.
struct TAcaMarks {
  QString Yes = QStringLiteral("+"), No = QStringLiteral(",");
  static TAcaMarks ForCopy(bool irs) {
    return irs ? TAcaMarks{QStringLiteral("X"), QString()} : TAcaMarks{};
  }
};

// The covered lines of the current return of `ret`: with `responsible` (1095-B, the return
// covered) the return itself first, then its covered-individual rows of `detailTable` in their
// index order. Returns every row counted, those beyond the 18 lines included.
int FillCoveredRows(const fvdb::Dataset& ret, const QString& detailTable,
                    const QString& detailIndex, bool responsible, const TAcaMarks& marks,
                    TCoveredLines& lines);
// One covered line from a row (the name split in two when it is 25 characters or more).
TCoveredIndividual CoveredLineOf(const fvdb::Dataset& row, const TAcaMarks& marks);

// What the token routines read.
struct TAcaTokenContext {
  const fvdb::Dataset* Return = nullptr;
  const fvdb::Dataset* Client = nullptr;
  bool TruncateTIN = false;
  bool SuppressDashes = false;
  TAcaMarks Marks;
  TCoveredLines Lines;
  TOfferAndCoverageArray Offer;
  QStringList Recipient;  // six lines
  QStringList Payer;      // five lines
  QStringList Indicia;    // five lines
};

// The tokens of the form templates (form, continuation, their IRS copies); values in capitals.
QHash<QString, QString> Form1095CTokens(const TAcaTokenContext& c);
QHash<QString, QString> Continuation1095CTokens(const TAcaTokenContext& c);
QHash<QString, QString> Form1095BTokens(const TAcaTokenContext& c);
// The mailer, instructions and label tokens of both forms.
QHash<QString, QString> SheetTokens(const TAcaTokenContext& c);

// The 1094-C transmittal's data: the client's T94C row and what the loaders give.
struct TAca1094Context {
  const fvdb::Dataset* Client = nullptr;
  const fvdb::Dataset* Options = nullptr;  // the client's row of T94C (null: none)
  bool SuppressDashes = false;
  TAcaMarks Marks;
  int TransmittalCount = 0;
  std::array<T1094CMonthlyInformation, kMonthSlots> Monthly;
  std::array<TALEMember, 30> Members;
};
QHash<QString, QString> Transmittal1094CTokens(const TAca1094Context& c);
QHash<QString, QString> Transmittal1094BTokens(const TAca1094Context& c);
// Part III of the 1094-C from the T94C row with the marks of the copy.
std::array<T1094CMonthlyInformation, kMonthSlots> Load1094CMonthlyInformation(
    const fvdb::Dataset& options, const TAcaMarks& marks);

// "Print Forms..." of a 1095 window (and "Print Forms for Selected Record..." once the return
// is chosen).
void RunAcaPrintForms(fvform::TFormWindow& w);

}  // namespace aca
