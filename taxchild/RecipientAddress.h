// The recipient's name and address as the printed forms show it: a block of six lines, top to
// bottom, without empty lines in between and, on most forms, pushed down so that the block
// ends on its last line. The builders read the current return and overwrite all six lines of
// the one global RecipientAddress, which the print routines and the template codes of the
// recipient block read. Also the address of the postal service's ZIP-code lookup page, its
// values percent-encoded.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace fvdb {
class Dataset;
}

struct TRecipientAddressRecord {
  QString Line1, Line2, Line3, Line4, Line5, Line6;
};

extern TRecipientAddressRecord RecipientAddress;

// The columns of the current return the builders read (Name1, Name2, Street, Street2,
// Street3, Apartment, City, State, Zip, ZipExt, Foreign, ForeignCity, ForeignState,
// ForeignPostalCode, CountryCode); a column the table does not have reads as empty.
using TReturnColumns = std::function<QString(const QString& column)>;
TReturnColumns ReturnColumnsOf(const fvdb::Dataset& dataset);

// Name and address block of the information returns.
void BuildRecipientAddress(const TReturnColumns& r, bool OmitApartment, bool ApartmentOnStreet,
                           TRecipientAddressRecord& out = RecipientAddress);
// Street block without name (W-2).
void BuildStreetAddress(const TReturnColumns& r, const QString& ForeignLine1,
                        const QString& ForeignLine2,
                        TRecipientAddressRecord& out = RecipientAddress);
// Name and address block with the country (W-2, 1095); countryName gives the country of a
// code (the data module's CountryName; empty when unknown).
void BuildCountryAddress(const TReturnColumns& r, const QString& Name,
                         const std::function<QString(const QString&)>& countryName,
                         TRecipientAddressRecord& out = RecipientAddress);

// The ZIP-code lookup page for an address on `host` (a setting): the second address line is
// Street2, or the apartment when Street2 is empty.
QUrl ZipLookupUrl(const QString& host, const QString& Street, const QString& Street2,
                  const QString& Apartment, const QString& City, const QString& State,
                  const QString& Zip);
// Opens it through the main window (its Help > United States Postal Service command when
// that fails).
void OpenZipLookup(const QString& host, const QString& Street, const QString& Street2,
                   const QString& Apartment, const QString& City, const QString& State,
                   const QString& Zip);
