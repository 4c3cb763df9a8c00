#include "font_stand_ins.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace kestrine {

void InstallFontStandIns() {
  // A proportional Japanese Gothic with the same metrics for the window's font,
  // and a fixed-pitch Japanese Gothic for the panes' terminal font.
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"),
                             QStringList{QStringLiteral("IPAPGothic")});
  QFont::insertSubstitutions(QStringLiteral("Terminal"), QStringList{QStringLiteral("IPAGothic")});
}

}  // namespace kestrine
