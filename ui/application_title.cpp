/*
 * Keeps the title in a dynamic property of the application object, which must exist first.
 */
#include "application_title.h"

#include <QCoreApplication>
#include <QVariant>

namespace kestrine {
namespace {

constexpr const char* kTitleProperty = "kestrineApplicationTitle";

}  // namespace

void KeepApplicationTitle(const QString& title) {
  QCoreApplication::instance()->setProperty(kTitleProperty, title);
}

QString ApplicationTitle() {
  const QVariant title = QCoreApplication::instance()->property(kTitleProperty);
  // A property never set reads as invalid; an empty title is valid.
  return title.isValid() ? title.toString() : QCoreApplication::applicationName();
}

}  // namespace kestrine
