// The copy table and the copy selection (see CopyTable.h).
#include "printing/CopyTable.h"

#include "printing/PrintHelp.h"

namespace fvprint {

namespace {

// Turns a form name into its printable copies, and a set of ticked copies into a sequence of print
// steps. CopiesForForm() searches the common rows, then the health-coverage rows, then a chain of
// forms written out by hand, and fills one box per copy key. TCopySelection walks such a table:
// SelectNextCopy() loads the first ticked copy into the result fields but leaves it ticked. The
// caller therefore has to call ClearCurrentCopy() after each copy, or it gets the same one again,
// and stops when SelectNextCopy() returns false.
struct CommonRow {
  const char* form;
  const char* b;  // caption of B
  const char* bTpl;
  const char* bInstr;
  const char* c;
  const char* cTpl;
  const char* cInstr;  // "" when C has no instructions
  const char* d;       // caption of D or "N/A"
  const char* dTpl;
  const char* one;  // templates of 1 ("" = N/A)
  const char* two;  // templates of 2
  const char* seal;
};

const char* const kStateOne = "Copy &1 for State";
const char* const kStateTwo = "Copy &2 for Recipient's State Return";

// The 1099, 1098, 3921, 3922 and 5498 forms.
const CommonRow kCommon[] = {
    {"1099-MISC", "Copy &B for Recipient", "MISB", "MISI", "Copy &C for Payer", "MISC", "", "N/A",
     "", "MIS1", "MIS2", "MISI,MISB,LEGPSEAL"},
    {"1099-DIV", "Copy &B for Recipient", "DIVB", "DIVI", "Copy &C for Payer", "DIVC", "", "N/A",
     "", "DIV1", "DIV2", "DIVI,DIVB,LEGPSEAL"},
    {"1099-INT", "Copy &B for Recipient", "INTB", "INTI", "Copy &C for Payer", "INTC", "", "N/A",
     "", "INT1", "INT2", "INTI,INTB,LEGPSEAL"},
    {"1099-K", "Copy &B for Payee", "KB", "KI", "Copy &C for Filer or State Copy", "KC", "", "N/A",
     "", "K1", "K2", "KI,KB,LEGPSEAL"},
    {"1099-OID", "Copy &B for Recipient", "OIDB", "OIDI", "Copy &C for Payer", "OIDC", "", "N/A",
     "", "OID1", "OID2", "OIDI,OIDB,LEGPSEAL"},
    {"1099-B", "Copy &B for Recipient", "BB", "BI", "Copy &C for Payer", "BC", "", "N/A", "", "B1",
     "B2", "BI,BB,LEGPSEAL"},
    {"1099-G", "Copy &B for Recipient", "GB", "GI", "Copy &C for Payer", "GC", "", "N/A", "", "G1",
     "G2", "GI,GB,LTRPSEAL"},
    {"1099-PATR", "Copy &B for Recipient", "PATB", "PATI", "Copy &C for Payer", "PATC", "", "N/A",
     "", "", "", "PATI,PATB,LTRPSEAL"},
    {"1099-A", "Copy &B for Borrower", "AB", "AI", "Copy &C for Lender", "AC", "", "N/A", "", "",
     "", "AI,AB,LTRPSEAL"},
    {"1099-C", "Copy &B for Debtor", "CB", "CI", "Copy &C for Creditor", "CC", "", "N/A", "", "",
     "", "CI,CB,LTRPSEAL"},
    {"1099-CAP", "Copy &B for Shareholder", "CAPB", "CAPI", "Copy &C for Corporation", "CAPC", "",
     "N/A", "", "", "", "CAPI,CAPB,LTRPSEAL"},
    {"1099-LTC", "Copy &B for Policyholder", "LTCB", "LTCBI", "Copy &C for Insured", "LTCC",
     "LTCCI", "Copy &D for Payer", "LTCD", "", "", "LTCBI,LTCB,LTRPSEAL"},
    {"1099-SA", "Copy &B for Recipient", "SAB", "SAI", "Copy &C for Payer", "SAC", "", "N/A", "",
     "", "", "SAI,SAB,LTRPSEAL"},
    {"1099-Q", "Copy &B for Recipient", "QB", "QI", "Copy &C for Payer", "QC", "", "N/A", "", "",
     "", "QI,QB,LTRPSEAL"},
    {"1099-S", "Copy &B for Transferor", "SB", "SI", "Copy &C for Filer", "SC", "", "N/A", "", "",
     "", "SI,SB,LTRPSEAL"},
    {"1098", "Copy &B for Payer", "T98B", "T98I", "Copy &C for Recipient", "T98C", "", "N/A", "",
     "", "", "T98I,T98B,LTRPSEAL"},
    {"1098-C", "Copy &B for Donor's Federal Return", "T98CB", "T98CC",
     "Copy &C for Donor's Records", "T98CC", "T98CI", "Copy &D for Donee", "T98CD", "", "",
     "T98CI,T98CB,LEGPSEAL"},
    {"1098-E", "Copy &B for Borrower", "T98EB", "T98EI", "Copy &C for Recipient", "T98EC", "",
     "N/A", "", "", "", "T98EI,T98EB,LTRPSEAL"},
    {"1098-T", "Copy &B for Student", "T98TB", "T98TI", "Copy &C for Filer", "T98TC", "", "N/A", "",
     "", "", "T98TIPS,T98TB,LTRPSEAL"},
    {"3921", "Copy &B for Employee", "3921B", "3921I", "Copy &C for Corporation", "3921C", "",
     "Copy &D for Transferor", "3921D", "", "", "3921I,3921B,LTRPSEAL"},
    {"3922", "Copy &B for Employee", "3922B", "3922I", "Copy &C for Corporation", "3922C", "",
     "N/A", "", "", "", "3922I,3922B,LTRPSEAL"},
    {"5498", "Copy &B for Participant", "5498B", "5498I", "Copy &C for Trustee", "5498C", "", "N/A",
     "", "", "", "5498I,5498B,LEGPSEAL"},
    {"5498-ESA", "Copy &B for Beneficiary", "5498ESAB", "5498ESAI", "Copy &C for Trustee",
     "5498ESAC", "", "N/A", "", "", "", "5498ESAI,5498ESAB,LTRPSEAL"},
    {"5498-SA", "Copy &B for Participant", "5498SAB", "5498SAI", "Copy &C for Trustee", "5498SAC",
     "", "N/A", "", "", "", "5498SAI,5498SAB,LTRPSEAL"},
};

// The forms whose copy B may carry "Tag on Copy 2" in place of its instructions (when the
// client asks for it): the tag's template and the pressure-seal templates that go with it.
struct TagRow {
  const char* form;
  const char* tagTemplates;
  const char* seal;
};
// Applied only inside the loop over kCommon, on top of boxes already filled, so a form listed here
// also needs a row there.
const TagRow kTagOnCopy2[] = {{"1099-MISC", "MIS2", "MISB,MIS2,LEGPSEALBL"}};

// The health-coverage forms: every copy of their own, named by its caption.
struct HealthRow {
  const char* form;
  const char* b;  // caption of the recipient's copy
  const char* c;  // caption of the filer's copy
  const char* summary;
};
const HealthRow kHealthCoverage[] = {
    {"1095-B", "Copy for Responsible Individual", "Copy for Issuer", "Transmittal 1094-B"},
    {"1095-C", "Copy for Employee", "Copy for Employer", "Transmittal 1094-C"},
};

// Splitting an empty string would give a list with one empty id, so that case is caught and gives
// an empty list. Repeated ids are kept, in order.
QStringList Ids(const QString& list) { return list.isEmpty() ? QStringList() : list.split(','); }

// `tag` only allows one PDF per recipient; SelectNextCopy() decides whether a given run makes
// them. The instruction fields are left for the caller to set.
CopyBox Box(const QString& caption, const QString& templates, bool tag = false) {
  CopyBox b;
  b.Caption = caption;
  b.Templates = Ids(templates);
  b.PerRecipientPdf = tag;
  return b;
}

}  // namespace

// The four names in the middle repeat those of the if-chain in CopiesForForm(), so a form added to
// that chain has to be added here too. Forms from the two tables follow by themselves.
QStringList FormsWithCopies() {
  QStringList names;
  for (const auto& r : kCommon) names << r.form;
  names << "1099-R"
        << "W-2"
        << "W-2C"
        << "W-2G";
  for (const auto& r : kHealthCoverage) names << r.form;
  return names;
}

// Names are compared exactly, case included. An unknown name is no error: the result then carries
// the name and no boxes. Of the flags, tagOnCopy2 matters only to forms in kTagOnCopy2, and
// ssaApproved and w2TagC only to the W-2.
FormCopies CopiesForForm(const QString& formName, bool tagOnCopy2, bool ssaApproved, bool w2TagC) {
  FormCopies f;
  f.FormName = formName;
  auto& bx = f.Boxes;
  for (const auto& r : kCommon) {
    if (formName != r.form) continue;
    bx[CopyKey::A] = Box(QString("Preprinted %1").arg(formName), "");
    // For 1098-C the per-recipient permission sits on copy C instead of copy B.
    bx[CopyKey::B] = Box(r.b, r.bTpl, formName != "1098-C");
    bx[CopyKey::B].InstrCaption = "Instructions";
    bx[CopyKey::B].InstrTemplates = Ids(r.bInstr);
    bx[CopyKey::C] = Box(r.c, r.cTpl, formName == "1098-C");
    // The column holds "" and not null where there are no instructions, so looking at the first
    // character is enough. Only 1099-LTC and 1098-C have instructions for copy C; elsewhere the
    // caption stays unset, which SelectNextCopy() reads as none.
    if (*r.cInstr) {
      bx[CopyKey::C].InstrCaption = "Instructions";
      bx[CopyKey::C].InstrTemplates = Ids(r.cInstr);
    }
    bx[CopyKey::D] = Box(r.d, r.dTpl);
    // Tested separately from copy 2, so a row may offer just one of them. A row with "", such as
    // 1099-PATR, still gets a box, but one that reads N/A and has no templates.
    bx[CopyKey::One] = *r.one ? Box(kStateOne, r.one) : Box("N/A", "");
    bx[CopyKey::Two] = *r.two ? Box(kStateTwo, r.two) : Box("N/A", "");
    bx[CopyKey::FourUp] = Box("N/A", "");
    bx[CopyKey::PressureSeal] = Box("Pressure Seal", r.seal);
    bx[CopyKey::Summary] = Box("&Summary 1096", "");
    // The instruction template in this row is T98CC, the same one copy C prints, so the caption
    // and help set above are replaced to call it a tag.
    if (formName == "1098-C") {
      bx[CopyKey::B].InstrCaption = "Tag on Copy C";
      bx[CopyKey::B].InstrHelp = fvprint::kHelpTagOnCopyC;
    }
    // Has to run after the row has filled the boxes, because it overwrites them. With the flag on,
    // 1099-MISC copy B changes its extra template from MISI to MIS2, and the seal list from
    // MISI,MISB,LEGPSEAL to MISB,MIS2,LEGPSEALBL.
    for (const TagRow& t : kTagOnCopy2) {
      if (!tagOnCopy2 || formName != t.form) continue;
      bx[CopyKey::B].InstrCaption = "Tag on Copy 2";
      bx[CopyKey::B].InstrHelp = fvprint::kHelpTagOnCopy2;
      bx[CopyKey::B].InstrTemplates = Ids(t.tagTemplates);
      bx[CopyKey::PressureSeal].Templates = Ids(t.seal);
    }
    return f;
  }
  for (const HealthRow& r : kHealthCoverage) {
    if (formName != r.form) continue;
    f.FedCopyAVisible = false;
    f.CopiesNamedByCaption = true;
    // These lists name no templates. Their lengths differ, 1 for A, 2 for B, 3 for C and 5 for the
    // seal, so the entries must not be merged or dropped as duplicates.
    bx[CopyKey::A] = Box("Copy for IRS", "*");
    bx[CopyKey::B] = Box(r.b, "*,*");
    bx[CopyKey::C] = Box(r.c, "*,*,*");
    bx[CopyKey::D] = Box("N/A", "");
    bx[CopyKey::One] = Box("N/A", "");
    bx[CopyKey::Two] = Box("N/A", "");
    bx[CopyKey::FourUp] = Box("N/A", "");
    bx[CopyKey::PressureSeal] = Box("Pressure Seal", "*,*,*,*,*");
    bx[CopyKey::Summary] = Box(r.summary, "");
    return f;
  }
  if (formName == "1099-R") {
    bx[CopyKey::A] = Box("Preprinted 1099-R", "");
    bx[CopyKey::B] = Box("Copy &B for Recipient's Federal Return", "RB");
    bx[CopyKey::B].InstrCaption = "Instructions";
    bx[CopyKey::B].InstrTemplates = {"RBI"};
    bx[CopyKey::C] = Box("Copy &C for Recipient", "RC");
    bx[CopyKey::C].InstrCaption = "Instructions";
    bx[CopyKey::C].InstrTemplates = {"RCI"};
    bx[CopyKey::D] = Box("Copy &D for Payer", "RD");
    bx[CopyKey::One] = Box("Copy &1 for State, City, or Local", "R1");
    bx[CopyKey::Two] = Box("Copy &2 for State, City, or Local Return", "R2");
    // R4UP2 is named twice, so the list has to stay an ordered list and not become a set.
    bx[CopyKey::FourUp] = Box("&4-UP (Copies B-C-2-2)", "R4UP2,R4UP2,R4UPC,R4UPB", true);
    bx[CopyKey::PressureSeal] = Box("Pressure Seal", "R4UPC,R4UPB,R4UP2,R4UP2,RPSEAL");
    bx[CopyKey::Summary] = Box("&Summary 1096", "");
  } else if (formName == "W-2") {
    f.FedCopyAVisible = false;
    // Without approval the box keeps its caption but has no templates; ticked, it is still
    // selected, with an empty Templates list. The W-3 summary below follows the same rule.
    bx[CopyKey::A] = Box("Copy &A W-2 for SSA", ssaApproved ? "W2A,W2ATOPM,W2A,W2ABOTM" : "");
    bx[CopyKey::B] = Box("Copy &B for Employee's Federal Return", "W2B,W2BBOT");
    // Caption, help and template switch together on w2TagC: W2CTAG takes the place of W2BI, and
    // SelectNextCopy() appends either one in the same way.
    bx[CopyKey::B].InstrCaption = w2TagC ? "Tag on Copy C" : "Instructions";
    if (w2TagC) bx[CopyKey::B].InstrHelp = fvprint::kHelpTagOnCopyC;
    bx[CopyKey::B].InstrTemplates = {w2TagC ? "W2CTAG" : "W2BI"};
    bx[CopyKey::C] = Box("Copy &C for Employee's records", "W2C,W2CBOT");
    bx[CopyKey::C].InstrCaption = "Instructions";
    bx[CopyKey::C].InstrTemplates = {"W2CI"};
    bx[CopyKey::D] = Box("Copy &D for Employer's records", "W2D,W2DBOT");
    bx[CopyKey::One] = Box("Copy &1 for State, City, or Local", "W21,W21BOT");
    bx[CopyKey::Two] = Box("Copy &2 for State, City, or Local Return", "W22,W22BOT");
    bx[CopyKey::Two].InstrCaption = "Instructions";
    bx[CopyKey::Two].InstrTemplates = {"W22I"};
    bx[CopyKey::FourUp] = Box("&4-UP (Copies B-C-2-2)", "W24UPB,W24UP2,W24UPC,W24UP2", true);
    bx[CopyKey::PressureSeal] = Box("Pressure Seal", "W24UPC,W24UPB,W24UP2,W24UP2,W2PSEAL");
    bx[CopyKey::Summary] = Box("&Summary W-3", ssaApproved ? "W3TOP,W3MID,W3BOT" : "");
  } else if (formName == "W-2C") {
    f.FedCopyAVisible = false;
    // Keeps CheckedCopyCount() from counting a ticked pressure seal, which this form does not
    // offer.
    f.SealCounted = false;
    bx[CopyKey::A] = Box("Copy &A W-2c for SSA", "W2CATOPM,W2CA,W2CABOTM");
    // Copies B, C, D, 1 and 2 share W2CTOP and W2CBODY and differ only in the bottom template, so
    // a change to a shared one shows on all five.
    bx[CopyKey::B] = Box("Copy &B for Employee's Federal Return", "W2CTOP,W2CBODY,W2CBBOTM");
    // No W-2c copy goes to one PDF per employee: the W-2c run prints one ordinary document
    // per job.
    bx[CopyKey::C] = Box("Copy &C for Employee's records", "W2CTOP,W2CBODY,W2CCBOTM");
    bx[CopyKey::D] = Box("Copy &D for Employer's records", "W2CTOP,W2CBODY,W2CDBOTM");
    bx[CopyKey::One] = Box("Copy &1 for State, City, or Local", "W2CTOP,W2CBODY,W2C1BOTM");
    bx[CopyKey::Two] = Box("Copy &2 for State, City, or Local Return", "W2CTOP,W2CBODY,W2C2BOTM");
    bx[CopyKey::FourUp] = Box("N/A", "");
    bx[CopyKey::PressureSeal] = Box("N/A", "");
    bx[CopyKey::Summary] = Box("&Summary W-3c", "W3C");
  } else if (formName == "W-2G") {
    f.FedCopyAVisible = false;
    // Becomes CopyName when the 4-up copy is selected; the box caption is a separate text.
    f.FourUpName = "B-C-2-2 Universal Format";
    bx[CopyKey::A] = Box("Copy &A W-2G for IRS", "W2GA");
    bx[CopyKey::B] = Box("Copy &B for Winner's Federal Return", "W2GB");
    bx[CopyKey::C] = Box("Copy &C for Winner's records", "W2GC");
    bx[CopyKey::C].InstrCaption = "Instructions";
    bx[CopyKey::C].InstrTemplates = {"W2GI"};
    bx[CopyKey::D] = Box("Copy &D for Payer", "W2GD");
    bx[CopyKey::One] = Box("Copy &1 for State", "W2G1");
    bx[CopyKey::Two] = Box("Copy &2 for Winner's State Return", "W2G2");
    bx[CopyKey::FourUp] =
        Box("Copy B-2-2-C Universal Format", "W2G4UPB,W2G4UP2,W2G4UP2,W2G4UPC,W2G4UPI", true);
    bx[CopyKey::PressureSeal] =
        Box("Pressure Seal", "W2G4UPB,W2G4UPC,W2G4UP2,W2G4UP2,W2G4UPI,W2GPSEAL");
    bx[CopyKey::Summary] = Box("&Summary 1096", "");
  }
  return f;
}

namespace {
// Sets the order in which copies come out. SelectNextCopy() and ClearCurrentCopy() must walk the
// same list, or the copy unticked would not be the one just handled.
const CopyKey kOrder[] = {CopyKey::A,      CopyKey::B,   CopyKey::C,      CopyKey::D,
                          CopyKey::One,    CopyKey::Two, CopyKey::FourUp, CopyKey::PressureSeal,
                          CopyKey::Summary};
}

void TCopySelection::Check(CopyKey key, bool on) { checked_[key] = on; }
// Kept apart from the tick of the copy itself: instructions ticked for an unticked copy have no
// effect.
void TCopySelection::CheckInstructions(CopyKey key, bool on) { instr_[key] = on; }

// The summary is not counted: A, B and Summary ticked give 2. Each ClearCurrentCopy() lowers the
// number, so a caller that needs the total has to read it before the run.
int TCopySelection::CheckedCopyCount() const {
  int n = 0;
  for (CopyKey k : {CopyKey::A, CopyKey::B, CopyKey::C, CopyKey::D, CopyKey::One, CopyKey::Two,
                    CopyKey::FourUp})
    if (IsChecked(k)) ++n;
  if (IsChecked(CopyKey::PressureSeal) && copies_.SealCounted) ++n;
  return n;
}

bool TCopySelection::SelectNextCopy() {
  // All results are reset first, so nothing of the previous copy survives, not even when no copy
  // is left.
  Templates.clear();
  InstructionsInCopy = false;
  DistinctPDFs = false;
  FourUp = PressureSeal = false;
  for (CopyKey k : kOrder) {
    if (!IsChecked(k)) continue;
    current_ = k;
    // A key missing from the table, as with an unknown form, gives a default box; the copy is
    // still selected.
    const CopyBox box = copies_.Boxes.value(k);
    switch (k) {
      case CopyKey::A:
        // The || binds before the ?:, so "Preprinted" needs fedCopyA_ off and FedCopyAVisible on.
        // The W-2 turns the latter off and so gives "A" in either case.
        CopyName = fedCopyA_ || !copies_.FedCopyAVisible ? "A" : "Preprinted";
        break;
      case CopyKey::B:
        CopyName = "B";
        break;
      case CopyKey::C:
        CopyName = "C";
        break;
      case CopyKey::D:
        CopyName = "D";
        break;
      case CopyKey::One:
        CopyName = "1";
        break;
      case CopyKey::Two:
        CopyName = "2";
        break;
      case CopyKey::FourUp:
        CopyName = copies_.FourUpName;
        break;
      case CopyKey::PressureSeal:
        CopyName = "Pressure Seal";
        break;
      case CopyKey::Summary:
        CopyName = "Summary";
        break;
    }
    // Replaces the letter with the caption less its first five characters: "Copy for Issuer"
    // becomes "for Issuer". Captions in kHealthCoverage therefore have to begin with "Copy ".
    if (copies_.CopiesNamedByCaption &&
        (k == CopyKey::A || k == CopyKey::B || k == CopyKey::C || k == CopyKey::D))
      CopyName = box.Caption.mid(5);
    Templates = box.Templates;
    // A tick counts only when the box has both a caption and templates for instructions, so a
    // stray tick on a copy without them does nothing.
    const bool instrChecked =
        instr_.value(k, false) && !box.InstrCaption.isEmpty() && !box.InstrTemplates.isEmpty();
    // Instructions go after the copy's own templates: 1099-INT copy B gives INTB, INTI. Other
    // copies ignore the tick.
    if ((k == CopyKey::B || k == CopyKey::C || k == CopyKey::Two) && instrChecked) {
      Templates += box.InstrTemplates;
      InstructionsInCopy = true;
    }
    FourUp = k == CopyKey::FourUp;
    PressureSeal = k == CopyKey::PressureSeal;
    if (box.PerRecipientPdf) {
      // Tells whether the box offers instructions at all, ticked or not; copy C below needs both
      // facts.
      const bool instrEnabled = !box.InstrCaption.isEmpty() && !box.InstrTemplates.isEmpty();
      // Copy B gets separate PDFs only with its instructions ticked. Copy C gets them when it
      // offers no instructions or they are ticked, so 1098-C, which offers T98CI, needs the tick.
      // A permitted 4-up gets them without condition.
      if (k == CopyKey::B)
        DistinctPDFs = instrChecked;
      else if (k == CopyKey::C)
        DistinctPDFs = !instrEnabled || instrChecked;
      else if (k != CopyKey::A && k != CopyKey::PressureSeal && k != CopyKey::Summary)
        DistinctPDFs = true;
    }
    return true;
  }
  // Nothing is ticked any more. The name is emptied, while current_ keeps the last copy selected.
  CopyName.clear();
  return false;
}

// Looks for the first ticked copy again instead of using current_, so ticks must not change
// between SelectNextCopy() and this call. If B was selected and A is ticked afterwards, A is
// cleared and B comes round again.
void TCopySelection::ClearCurrentCopy() {
  for (CopyKey k : kOrder)
    if (IsChecked(k)) {
      checked_[k] = false;
      break;
    }
  // Templates, CopyName and InstructionsInCopy keep their values until the next SelectNextCopy().
  DistinctPDFs = false;
  FourUp = PressureSeal = false;
}

}  // namespace fvprint
