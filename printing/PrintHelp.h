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

}  // namespace fvprint
