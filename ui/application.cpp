/*
 * Wraps Qt's event delivery in a catch for standard exceptions.
 */
#include "application.h"

#include <exception>

#include "error_box.h"

namespace kestrine {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
    // The throw left no result, so the event counts as unhandled.
    return false;
  }
}

}  // namespace kestrine
