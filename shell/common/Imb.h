// Intelligent Mail barcode (the postal service's 4-state barcode): turns a 20-digit tracking code and a
// 0/5/9/11-digit routing code into 65 bars written as letters, "A" ascender, "D" descender, "F" full
// bar, "T" tracker only, the string the barcode font "usps4cb.ttf" prints. Our own encoder of the
// published algorithm; it takes the place of the postal service's encoder library.
#pragma once

#include <QString>

// The encoder library's call: Tracking and Routing zero-terminated digit texts, Bars an output buffer of
// at least 66 characters (the main window hands 129). Returns 0 and writes the 65 bar letters followed
// by a zero on success; any other number when the codes are refused (Bars is then left untouched).
int encodetr(const char* tracking, const char* routing, char* bars);

// The main window's wrapper: builds the tracking code from the mailer's ids (serial all zeros) and the
// routing code from the recipient's ZIP, ZIP extension and delivery point. Returns the bar string, or
// an empty text when no barcode can be made (foreign address, a missing part, a mailer id that is
// neither 6 nor 9 characters, anything but digits, or codes the encoder refuses). Never shows anything.
QString EncodeIntelligentMailBarcode(const QString& barcodeId, const QString& serviceType,
                                     const QString& mailerId, const QString& zip,
                                     const QString& plus4, const QString& deliveryPoint,
                                     bool foreign);
// The same for an address kept without a delivery point: the routing code is the ZIP code and
// its extension (nine digits, a routing code the postal service takes as well).
QString EncodeIntelligentMailBarcodeZip4(const QString& barcodeId, const QString& serviceType,
                                         const QString& mailerId, const QString& zip,
                                         const QString& plus4, bool foreign);
