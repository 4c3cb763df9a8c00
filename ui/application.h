#pragma once

#include <QApplication>

namespace kestrine {

// The application object. An error that escapes an event handler is shown in
// the error box, and the message loop goes on.
class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kestrine
