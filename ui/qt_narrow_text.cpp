#include "qt_narrow_text.h"

#include <string_view>

namespace kestrine {

TNarrowText NarrowFromQString(const QString& text) {
  // QString holds 16-bit code units already, lone surrogates included.
  return NarrowFromUnits(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<std::size_t>(text.size())));
}

QString QStringFromNarrow(const TNarrowText& narrow) {
  return QString::fromStdString(Utf8FromNarrow(narrow));
}

}  // namespace kestrine
