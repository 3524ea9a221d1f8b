// PCL laser output (see LaserPrinter.h).
#include "printing/LaserPrinter.h"

#include <QFile>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Messages.h"
#include "printing/PrintGrid.h"
#include "printing/SoftFonts.h"

namespace fvprint {

namespace {
// Turns pages, cursor moves and amounts into PCL escape sequences and sends them as raw bytes.
// OverlayFile decides the mode: with a path, BeginPage sends the decoded overlay and MoveTo uses
// exact positions; without one, it sends a page set-up and MoveTo adds the user's offsets.
// OverlayFile must therefore be set before BeginPage and stay the same for the whole page.
const QByteArray kEsc("\x1b");
}

QByteArray ScrambleOverlay(const QByteArray& pcl) {
  QByteArray out;
  out.reserve(pcl.size() + 1);
  for (char ch : pcl) {
    const auto b = static_cast<unsigned char>(ch);
    // The sum wraps at 256: with the key 0x5A, Esc (0x1B) is stored as 0x75, and 0xF0 as 0x4A.
    out.append(b == 13 || b == 10 ? ch : static_cast<char>((b + kOverlayKey) & 0xFF));
  }
  out.append('\x1a');
  return out;
}

QByteArray UnscrambleOverlay(const QByteArray& stored, bool unscramble) {
  QByteArray out;
  out.reserve(stored.size());
  for (char ch : stored) {
    const auto b = static_cast<unsigned char>(ch);
    // The end mark is tested on the stored byte, before decoding, and also applies when unscramble
    // is false.
    if (b == 26) break;
    out.append(!unscramble || b == 13 || b == 10 ? ch
                                                 : static_cast<char>((b - kOverlayKey) & 0xFF));
  }
  return out;
}

QByteArray PclNumber(double value) {
  QByteArray text = QByteArray::number(value, 'g', 15);
  return text;
}

TLaserPrinter::TLaserPrinter(std::unique_ptr<TRawSink> sink) : TGenericPrinter(std::move(sink)) {}

void TLaserPrinter::Send(const QString& text) { SendBytes(Vexmo::ToCp1252(text)); }

void TLaserPrinter::Release(bool reset) {
  if (reset) SendBytes(kEsc + "E");
}

void TLaserPrinter::MoveTo(float row, float column) {
  if (!HasOverlay()) {
    row = row + RowOffset;
    column = column + ColumnOffset;
  }
  // A column is a tenth of an inch, which is 30 dots at 300 per inch. Without an overlay, column
  // 25 and offset 1 give 780.
  const double dots = static_cast<double>(column) * 30.0;
  SendBytes(kEsc + "&a" + PclNumber(static_cast<double>(row)) + "R" + kEsc + "*p" +
            PclNumber(dots) + "X");
}

void TLaserPrinter::SelectCourier12() { SendBytes(kEsc + "(11U" + kEsc + "(s0p12h12v0s0b3T"); }

void TLaserPrinter::SelectCompressed() { SendBytes(kEsc + "(8U" + kEsc + "(s0p16.67h8.5v0s0b0T"); }

void TLaserPrinter::SetupPage(bool fourUp) {
  if (fourUp)
    SendBytes(kEsc + "E" + kEsc + "&l1x-90u2a0o0e66f6C" + kEsc + "&a0L");
  else
    SendBytes(kEsc + "E" + kEsc + "&l1x2a0o0e66F" + kEsc + "&a0L" + kEsc + "&l8C");
}

void TLaserPrinter::BeginPage(bool first, bool fourUp) {
  if (HasOverlay()) {
    if (!first) SendBytes("\f");
    SendOverlayFile();
  } else {
    // No form feed is needed here, since the reset that starts the set-up ejects a page already
    // begun.
    SetupPage(fourUp);
  }
}

void TLaserPrinter::SendAmount(const QString& mask, double value) {
  const QString text = FormatAmount(value, mask, SuppressZero, CorrectedReturnsFlag);
  if (!text.isEmpty()) Send(text);
}

void TLaserPrinter::SendAmountIf(const QString& mask, double value, bool showZero) {
  // Zero is sent only when showZero is true; SuppressZero is not consulted here.
  if (value != 0 || showZero) Send(AmountText(value, mask));
}

void TLaserPrinter::SendOverlayFile() {
  if (!HasOverlay()) return;
  QFile file(OverlayFile);
  if (!file.open(QIODevice::ReadOnly))
    throw ERawPrintError("Cannot open overlay \"" + OverlayFile + "\": " + file.errorString());
  const QByteArray stored = file.readAll();
  // readAll returns what it could read even after an error, so without this test part of an
  // overlay could be printed.
  if (file.error() != QFileDevice::NoError)
    throw ERawPrintError("Cannot read overlay \"" + OverlayFile + "\": " + file.errorString());
  SendBytes(UnscrambleOverlay(stored, UnscrambleOverlayBytes));
}

bool TLaserPrinter::DownloadFonts(bool silent) {
  if (!silent && !Vexmo::ConfirmProceed(
                     QStringLiteral("Vexmo fonts are about to be downloaded for this session.")))
    return false;
  const QByteArray& fonts = SoftFontStream();
  if (fonts.isEmpty()) Vexmo::ErrorAbort(QStringLiteral("Cannot find VEXMO_FONTS?"));
  return DownloadFontStream(fonts);
}

bool TLaserPrinter::DownloadFontStream(const QByteArray& fontStream) {
  // Tested before BeginJob, so that an empty stream does not open a job.
  if (fontStream.isEmpty()) return false;
  BeginJob("Downloading Vexmo fonts");
  SendBytes(fontStream);
  EndJob();
  return true;
}

}  // namespace fvprint
