// The warning log the client batches (import, roll-forward) write into: the client list's own
// log window. The batches see it through this small interface so that they run the same with
// the list's window, with a plain collector, or in a test. A line already in the log is not
// added again. The log never writes anything outside the program's memory.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "dialogs/ErrorLog.h"

class IClientWarningLog {
 public:
  virtual ~IClientWarningLog() = default;
  // Empties the log and closes its window.
  virtual void Clear() = 0;
  virtual void SetCaption(const QString& caption) = 0;
  // Adds a line unless the same line is already there.
  virtual void Add(const QString& line) = 0;
  virtual QStringList Lines() const = 0;
  // Shows the log (the batches call it when it has lines).
  virtual void ShowLog() = 0;
};

// The log kept in memory; showing calls OnShow when set.
class TClientWarningLines : public IClientWarningLog {
 public:
  void Clear() override { lines_.clear(); }
  void SetCaption(const QString& caption) override { caption_ = caption; }
  void Add(const QString& line) override {
    if (!lines_.contains(line)) lines_ << line;
  }
  QStringList Lines() const override { return lines_; }
  void ShowLog() override {
    ++shown_;
    if (OnShow) OnShow(*this);
  }
  QString Caption() const { return caption_; }
  int TimesShown() const { return shown_; }
  std::function<void(TClientWarningLines&)> OnShow;

 private:
  QString caption_;
  QStringList lines_;
  int shown_ = 0;
};

// The client list's warning log window seen through the interface.
class TErrorLogAdapter : public IClientWarningLog {
 public:
  explicit TErrorLogAdapter(TfmErrorLog& log) : log_(log) {}
  void Clear() override { log_.ClearLog(); }
  void SetCaption(const QString& caption) override { log_.setWindowTitle(caption); }
  void Add(const QString& line) override { log_.AddLine(line); }
  QStringList Lines() const override { return log_.Lines(); }
  void ShowLog() override { log_.ShowLog(); }

 private:
  TfmErrorLog& log_;
};
