// The values of Form 4419 (Application for Filing Information Returns Electronically) taken
// from the transmitter row, as the template print of the transmitter window fills them in,
// and the revision rule of a recorded TCC; the print of the form and its instructions from
// their templates.
#pragma once

#include <QMap>
#include <QPoint>
#include <QString>
#include <functional>

struct T4419Transmitter {
  QString TIN, TCC, Name1, Name2, Address, City, State, Zip, ContactName, ContactTelephone,
      ContactEmail;
};

// True when a TCC is recorded (trimmed, and not "EFILE"): the print asks whether this is a
// revision of an existing application.
bool HasRecordedTCC(const QString& tcc);

// Token -> value of the "F4419" template. Every value is upper-cased but the e-mail; with
// includeTransmitter off every token is blank.
QMap<QString, QString> Form4419Tokens(const T4419Transmitter& t, const QString& title, int year,
                                      bool revision, bool includeTransmitter, bool suppressDashes);

class QPainter;
namespace fvprint {
class ITemplateStore;
}

// Prints Form 4419 ("F4419", 7.5 by 9.5 inches at half an inch from the left and top paper
// edges) and/or its general instructions ("F4419I", 7.5598 by 10.1866 inches at 0.49265 and
// 0.401 inch), each less the device's unprintable offsets, with the tokens replaced;
// newPage starts the instructions' page when the form was printed before them; the painter must
// stay the same object across it (a target that ends its painter on a new page prints each part
// with a call of its own instead). Both templates
// are read before anything is drawn: a missing one throws ETemplateMissing and prints nothing.
void Print4419(QPainter& painter, fvprint::ITemplateStore& store,
               const QMap<QString, QString>& tokens, bool form, bool instructions, int dpiX,
               int dpiY, QPoint unprintableOffset, const std::function<void()>& newPage);
