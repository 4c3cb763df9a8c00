#include "error_box.h"

#include <QMessageBox>

#include "application_title.h"
#include "file_error.h"

namespace kestrine {

void ShowErrorBox(const std::string& message) {
  // Messages carry paths in the file system's encoding and the system's reason
  // in the locale's, both of which Qt reads as local 8-bit text.
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                  QString::fromLocal8Bit(ErrorBoxText(message)), QMessageBox::Ok);
  // A path may hold "<": it is shown as it is, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace kestrine
