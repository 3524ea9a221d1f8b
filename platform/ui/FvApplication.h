// The application object of the programs: a QApplication whose notify runs every event
// under the event-loop guard (see Guard.h), so that a silent abort ends an event handler
// quietly and any other exception shows one error box while the loop goes on.
#pragma once

#include <QApplication>

namespace fvui {

class FvApplication : public QApplication {
  Q_OBJECT
 public:
  FvApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace fvui
