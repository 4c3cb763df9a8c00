// Narrow text to and from Qt's strings: the window keeps Unicode, the check
// works on narrow text.
#pragma once

#include <QString>

#include "narrow_text.h"

namespace kestrine {

TNarrowText NarrowFromQString(const QString& text);
QString QStringFromNarrow(const TNarrowText& narrow);

}  // namespace kestrine
