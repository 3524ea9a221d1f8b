// TLaserPrinter: PCL 5 output through the raw channel. A copy on plain paper gets its overlay
// (a PCL stream stored scrambled by our own one-byte key) at the top of every page, then the
// values at cursor positions; a copy on pre-printed stock gets a page set-up and the values.
// Overlay bytes are sent only up to the first Ctrl-Z; a missing overlay raises, never skips.
#pragma once

#include <QByteArray>
#include <QString>

#include "printing/GenericPrinter.h"

namespace fvprint {

// The key our overlay files are scrambled with (every byte but CR and LF raised by it).
constexpr unsigned char kOverlayKey = 0x5A;
QByteArray ScrambleOverlay(const QByteArray& pcl);  // stored form, ends with byte 26
QByteArray UnscrambleOverlay(const QByteArray& stored, bool unscramble);  // up to byte 26

// PCL number text: general form, up to 15 significant digits, no trailing zeros.
QByteArray PclNumber(double value);

class TLaserPrinter : public TGenericPrinter {
 public:
  explicit TLaserPrinter(std::unique_ptr<TRawSink> sink);

  float ColumnOffset = 0;  // tenths of an inch, while no overlay is attached
  float RowOffset = 0;     // lines, while no overlay is attached
  QString OverlayFile;     // full path of the copy's overlay; empty on pre-printed forms
  bool UnscrambleOverlayBytes = true;

  void Send(const QByteArray& bytes) { SendBytes(bytes); }
  void Send(const QString& text);
  void Release(bool reset);
  bool HasOverlay() const { return !OverlayFile.isEmpty(); }
  void MoveTo(float row, float column);
  void SelectCourier12();
  void SelectCompressed();
  // The page set-up (reset, letter, portrait, 66 lines); the 4-up variant adds a left
  // registration of -90 decipoints for the four quarters of a 4-up sheet.
  void SetupPage(bool fourUp = false);
  // Start of a page: a form feed before every page but the first, then the overlay of the copy
  // on plain paper or the page set-up (fourUp: its 4-up variant) on pre-printed stock.
  void BeginPage(bool first, bool fourUp = false);
  void SendAmount(const QString& mask, double value);
  void SendAmountIf(const QString& mask, double value, bool showZero);
  // Sends the attached overlay; raises ERawPrintError when it cannot be read.
  void SendOverlayFile();
  // The program's soft fonts (SoftFontStream) as a job of their own, "Downloading Vexmo fonts".
  // Unless silent, the user is asked first; false (nothing sent) when the answer is no.
  bool DownloadFonts(bool silent);
  // Sends a soft-font download stream as a job of its own; false (nothing sent) when empty.
  bool DownloadFontStream(const QByteArray& fontStream);
};

}  // namespace fvprint
