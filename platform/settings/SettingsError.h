// The one error type of the settings layer: a settings or INI file that cannot be read or
// written, a value of the wrong type, or a name that cannot be stored.
#pragma once

#include <QString>
#include <stdexcept>

namespace fvsettings {

class SettingsError : public std::runtime_error {
 public:
  explicit SettingsError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  QString message() const { return message_; }

 private:
  QString message_;
};

}  // namespace fvsettings
