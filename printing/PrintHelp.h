// The help topics of the print dialogs: a dialog's Help button opens its topic through the
// program's help mapper, after the installation check every help call makes, exactly as the
// main window's Help commands do. Never opens anything but the mapped local document.
#pragma once

namespace fvprint {

// Opens the help topic of a context number (nothing without a main window).
void ShowPrintHelp(int context);

// The topics of the print dialogs.
inline constexpr int kHelpGdiDialog = 814;        // "GDI Print Options"
inline constexpr int kHelpGdiPdfDialog = 2860;    // the same with the PDF printer
inline constexpr int kHelpLaserDialog = 347;      // "PCL Print Options"
inline constexpr int kHelpDotMatrixDialog = 325;  // "Dot Matrix Print Options"
inline constexpr int kHelpPdfOptions = 2870;      // "PDF Output Options"

// The topics of the print dialogs' controls and boxes (F1 on them).
inline constexpr int kHelpPrintButton = 327;            // "Print"
inline constexpr int kHelpCloseButton = 328;            // "Close"
inline constexpr int kHelpDesignatedForms = 345;        // " Designated Forms " (GDI, PCL)
inline constexpr int kHelpDotDesignatedForms = 323;     // " Designated Forms " (dot matrix)
inline constexpr int kHelpDotGeneralInformation = 332;  // the general-information panel
inline constexpr int kHelpClientInformation = 322;      // " Client Information "
inline constexpr int kHelpTargetPrinter = 344;          // " Target Printer " (GDI, PCL)
inline constexpr int kHelpDotTargetPrinter = 321;       // " Target Printer " (dot matrix)
inline constexpr int kHelpSsaApproved = 816;            // "SSA Approved"
inline constexpr int kHelpInstructions = 643;           // the INSTRUCTIONS boxes
inline constexpr int kHelpPressureSeal = 877;           // "Pressure Seal"
inline constexpr int kHelpTruncate = 2750;              // the truncate box
inline constexpr int kHelpTimeDelay = 869;              // the time-delay knob
inline constexpr int kHelpPreprinted = 349;             // "PREPRINTED"
inline constexpr int kHelpTagOnCopy2 = 2330;            // "Tag on Copy 2"
inline constexpr int kHelpTagOnCopyC = 3760;            // "Tag on Copy C"

}  // namespace fvprint
