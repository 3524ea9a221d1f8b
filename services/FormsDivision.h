// Unit FormsDivision: TfmFormsDivision, the forms-shop window the main timer offers once after
// start. It lists the kinds of forms and supplies the maker's shop sells; a click on one opens
// the shop's list page for it in the default browser (the shop's host is a setting, the page
// and its query key are fixed). Its check box decides whether it is offered at the next start.
// It never sends anything by itself: a page opens only when the user clicks a link.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TfmFormsDivision : public QDialog {
  Q_OBJECT

 public:
  explicit TfmFormsDivision(QWidget* parent = nullptr);
  ~TfmFormsDivision() override;  // empties fmFormsDivision

  // The shop's list page of a search text: the host ("Web" "FormsShop" of the settings key,
  // https) + "/FormsListItems.php?FilterText=" + the text.
  static QString ListPageAddress(const QString& host, const QString& filterText);
  // The search texts of the links, in their order.
  static QStringList LinkTexts();
  // Opens the list page of a link, as its click does.
  void LinkClick(const QString& filterText);

  QLabel* lbTitle = nullptr;
  QCheckBox* cbShowAtStart = nullptr;  // "&Show this window at startup"
  QPushButton* bClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
};

// The forms-shop window while it exists.
extern TfmFormsDivision* fmFormsDivision;
