// The print layout of Form 1098-T: where each value goes on the dot-matrix, laser and
// form-image paths, the tokens of its templates (the student instructions among them), its
// page compositions and its reports. It never reports a total amount on the 1096.
#pragma once

#include <QStringList>

#include "taxchild/FormPrint.h"

fvform::TFormPrintLayout T98TPrintLayout();

// The client's student instructions as the templates print them: every line of the text
// (trimmed) wrapped at the width of the instructions panel, hard breaks kept.
QStringList T98TStudentInstructionLines(const QString& text);
