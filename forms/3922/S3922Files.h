// The Form 3922 tables of the files in and out of the window: the 25-column text import (client
// id last), the IRSTAX positions of the form's own B-record fields, roll forward, export, backup
// and print-and-mail lists.
//
// What it must never do: name a column the T00Z table does not have.
#pragma once

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& S3922FileTables();
