/*
 * One ordered family chain, MingFamilies, feeds both the QFont builders and the CSS list, so
 * drawings and exported files prefer the same fonts.
 */
#include "picture/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace xh {

namespace {

const QStringList& MingFamilies() {
  // The order is the preference: Qt tries the families from left to right.
  static const QStringList families = {"新細明體",          "PMingLiU",         "AR PL UMing TW",
                                       "Noto Serif CJK TC", "Noto Sans CJK TC", "Noto Sans CJK HK"};
  return families;
}

}  // namespace

QFont MingFont(double points) {
  QFont f;
  f.setFamilies(MingFamilies());
  f.setPointSizeF(points);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QString CssFontFamilies() {
  QStringList families{QFontInfo(MingFont(12)).family()};
  for (const QString& f : MingFamilies()) {
    // The resolved family already stands first, so contains keeps it from being listed twice.
    if (!families.contains(f) && QFontDatabase::hasFamily(f)) families << f;
  }
  QStringList quoted;
  for (const QString& f : families) quoted << QLatin1Char('\'') + f + QLatin1Char('\'');
  quoted << QStringLiteral("serif");
  return quoted.join(QStringLiteral(", "));
}

QFont TimesFont(double points) {
  QFont f;
  // The Latin families come first; characters they lack fall through to the Ming chain.
  QStringList families = {"Times New Roman", "Liberation Serif"};
  families += MingFamilies();
  f.setFamilies(families);
  f.setPointSizeF(points);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace xh
