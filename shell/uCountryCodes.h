// Unit uCountryCodes: the FIPS country-codes list TfvCountryCodes, the data module's
// `Country` table shown read only on top of the program's windows. A letter typed in the
// list moves to the first country at or after it. It never changes a row.
#pragma once

#include <QDialog>
#include <QVector>

class TFVDM;

namespace fvui {
class DataSource;
class DbGrid;
}  // namespace fvui

class TfvCountryCodes : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 283;

  explicit TfvCountryCodes(TFVDM& dm, QWidget* parent = nullptr);
  ~TfvCountryCodes() override;  // empties fvCountryCodes

  void FormCreate();
  void FormShow();
  // The designed widths with `extra` pixels handed out one at a time, alternately to the
  // second column and the first, starting with the second.
  static QVector<int> SpreadExtraWidth(const QVector<int>& widths, int extra);

  fvui::DbGrid* CountryGrid = nullptr;
  fvui::DataSource* CountryDS = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFVDM& dm_;
  QVector<int> designWidths_;
};

extern TfvCountryCodes* fvCountryCodes;

// Shows the country list (made on first use when the start-up did not make it).
void ShowCountryCodes();
