// The fixture of the form tests of files in and out: the form-window fixture plus the steps those
// tests share, a file written to the temp folder and chosen in the next file dialog, a window
// command run with its stopping check swallowed, File > Electronic Reporting run into a folder, the refusal of a text import checked, an IRSTAX
// file read back, a backup written and restored, and the print-and-mail file written and read back.
// It never checks a form's own columns or values: each test keeps those.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QList>

#include "efile/SelDrive.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_window_fixture.h"

namespace formtest {

// The text of an import file: each line ended by CR LF.
inline QByteArray ImportLines(const QList<QByteArray>& lines) {
  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

template <class W, QPointer<W>* ptr, int row>
class FormFilesTest : public FormWindowTest<W, ptr, row> {
 protected:
  // Runs a window command; a check that stops it (a silent abort) is swallowed.
  template <class F>
  void Run(F&& command) {
    try {
      command();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // The next file dialog chooses `path`.
  void ChooseFile(const QString& path) {
    this->script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  // Runs File > Electronic Reporting... of `w` into `folder`, the options dialog answered with
  // the type of file (0 originals, 1 CORR (G), ...); a check that stops the run is swallowed.
  void ElectronicReporting(W* w, const QString& folder, int type = 0) {
    this->script.answerDialog(
        QDialog::Accepted,
        [folder, type](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          o.SetItemIndex(type);
          o.bOkay->click();
        },
        "fmSelectDrive");
    Run([w] { w->muMainFileMagMediaClick(); });
  }
  // Writes `bytes` to the file `name` of the temp folder (replacing it) and returns its path.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = this->dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }

  // The last message is the refusal of a text import that stopped at line `record`: caption
  // "Import failed!", the report of bad data naming `error` (when given) and ending with the
  // record number. Fatal failure when no message came.
  void ExpectBadRecord(const QString& error, int record) {
    ASSERT_FALSE(this->script.prompts().isEmpty());
    EXPECT_EQ(this->script.prompts().last().caption, "Import failed!");
    const QString text = this->script.texts().last();
    EXPECT_TRUE(text.startsWith("Bad or missing import data!\r\rFile specification "))
        << text.toStdString();
    if (!error.isEmpty()) {
      EXPECT_TRUE(text.contains("\rError: " + error + "\r")) << text.toStdString();
    }
    EXPECT_TRUE(text.endsWith("\rRecord: " + QString::number(record))) << text.toStdString();
  }
  // The last message is the refusal of the whole file `path` as no import file of the form
  // `formName` (e.g. "1099-INT"). Fatal failure when no message came.
  void ExpectNotAnImportFile(const QString& path, const QString& formName) {
    ASSERT_FALSE(this->script.prompts().isEmpty());
    EXPECT_EQ(this->script.prompts().last().caption, "Import failed!");
    const QString text = this->script.texts().last();
    EXPECT_EQ(text, "File specification\r\r" + QDir::toNativeSeparators(path) +
                        "\r\ris not a valid " + formName + " import file!")
        << text.toStdString();
  }

  // Reads `file` back by File > Import IRSTAX, the amounts taken or not, and checks no import
  // failed and every question scripted was asked.
  void ReadIrstax(W* w, const QString& file, bool amounts) {
    ChooseFile(file);
    this->script.answerDialog(
        QDialog::Accepted,
        [amounts](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(amounts); },
        "TfmIRSTAX");
    Run([w] { w->muMainFileImportIRSTAXClick(); });
    this->script.verify();
    for (const QString& t : this->script.texts())
      EXPECT_FALSE(t.contains("Import failed")) << t.toStdString();
  }

  // Backs up the window's returns (File > Backup, "will be written to" answered Yes) into the
  // temp folder "backups" and checks the file `fileName` (e.g. "FV2015_ABC_1099-A.004") was
  // written there; its path goes to `file`. Fatal failure when it was not.
  void Backup(W* w, const QString& fileName, QString& file) {
    const QString folder = this->dir.file("backups");
    QDir().mkpath(folder);
    ChooseFile(folder);
    this->script.answer(fvui::DialogResult::Yes, "will be written to");
    Run([w] { w->muMainFileBackupClick(); });
    file = QDir(folder).filePath(fileName);
    ASSERT_TRUE(QFile::exists(file)) << fileName.toStdString();
  }
  // Restores `file` (File > Restore), answering Yes to the questions that contain `questions`,
  // in their order; every one must have been asked.
  void Restore(W* w, const QString& file, const QStringList& questions) {
    ChooseFile(file);
    for (const QString& q : questions) this->script.answer(fvui::DialogResult::Yes, q);
    Run([w] { w->muMainFileRestoreClick(); });
    this->script.verify();
  }

  // Runs File > Print and Mail on `w` ("Okay to proceed?" answered Yes, the truncation of
  // taxpayer ids No) and reads back the one file of the print-and-mail folder that matches
  // `pattern` (e.g. "004_*.txt") into `contents`. Fatal failure unless exactly one was written.
  void PrintAndMail(W* w, const QString& pattern, QByteArray& contents) {
    this->script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
    this->script.answer(fvui::DialogResult::No, "truncate taxpayer identification numbers");
    Run([w] { w->muMainFilePrintandMailClick(); });
    this->script.verify();
    const QStringList written = QDir(PMailFolder).entryList({pattern}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile f(QDir(PMailFolder).filePath(written.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    contents = f.readAll();
  }
};

}  // namespace formtest
