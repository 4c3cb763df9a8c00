// The application title: the caption of the program's message boxes. It is
// kept in the application object rather than in Qt's display name, because on
// X11 Qt appends the display name to every other window's caption, and the
// file dialog must keep its own title.
#pragma once

#include <QString>

namespace kestrine {

void KeepApplicationTitle(const QString& title);
// The kept title, or the program's name before one is kept.
QString ApplicationTitle();

}  // namespace kestrine
