// Unit FormsDivision: TfmFormsDivision, the forms-shop window the main timer offers once after
// start: a picture with a bar of links to the kinds of forms and supplies the maker's shop sells
// (laser forms, kits, envelopes ...); a click on one opens the shop's list page filtered by the
// link's search text in the default browser. The shop's host, site name and telephone number
// are settings (section "Web": "FormsShop", "FormsShopName", "FormsShopPhone"); the picture is
// RESOURCES/FormsDivision.png when the installation has one. A click on the picture closes the
// window; its check box decides whether it is offered at the next start. It never sends
// anything by itself: a page opens only when the user clicks a link.
#pragma once

#include <QDialog>
#include <QString>
#include <QList>
#include <QStringList>
#include <utility>

class QCheckBox;
class QLabel;

class TfmFormsDivision : public QDialog {
  Q_OBJECT

 public:
  explicit TfmFormsDivision(QWidget* parent = nullptr);
  ~TfmFormsDivision() override;  // empties fmFormsDivision

  // The shop's list page of a search text: the host ("Web" "FormsShop" of the settings key,
  // https) + "/FormsListItems.php?FilterText=" + the text.
  static QString ListPageAddress(const QString& host, const QString& filterText);
  // The links in their order: caption and search text.
  static QList<std::pair<QString, QString>> Links();
  // Opens the list page of a search text, as a link's click does.
  void LinkClick(const QString& filterText);
  // The link hint: "Search for " + caption + " at~" + the site's name + "|".
  static QString LinkHint(const QString& caption, const QString& siteName);

  QLabel* Image1 = nullptr;
  QCheckBox* cbShowAtStart = nullptr;  // "&Show this window at startup"
  QList<QLabel*> LinkLabels;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The forms-shop window while it exists.
extern TfmFormsDivision* fmFormsDivision;
