// The e-file map of Form 3922. See S3922EFile.h.
#include "forms/3922/S3922EFile.h"

#include "forms/3921/S3921EFile.h"

// Builds the map that carries a 3922 row into the e-file: four amount columns go to numbered
// slots, while the three dates and the share count go out as named values.
fvefile::TEFileMap S3922EFileMap() {
  using fvefile::TEFilePayer;
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("3922");
  // The place in the list is the amount code, counted from 1: two empty names put FMVG at 3, and
  // two more put SharePriceDetermined at 8.
  m.Slots =
      fvefile::ColumnSlots({"", "", "FMVG", "FMVE", "SharePrice", "", "", "SharePriceDetermined"});
  auto date = [](const char* column) {
    return [c = QString::fromLatin1(column)](const TColumnGetter& row, const TEFilePayer&) {
      return stockforms::EFileDate(row, c);
    };
  };
  m.Values = {
      {"GrantDate", {}, false, date("OptionGranted")},
      {"ExerciseDate", {}, false, date("OptionExercised")},
      {"SharesTransferred", "SharesTransferred"},
      {"TitleTransferDate", {}, false, date("TransferDate")},
  };
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  return m;
}
