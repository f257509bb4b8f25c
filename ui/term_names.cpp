#include "ui/term_names.h"

#include <QCoreApplication>

namespace xh {

QString TermText(const char* zh) { return QCoreApplication::translate(kTermsContext, zh); }

// The same texts as core/chart_options.cpp's tables; ui_languages_test
// checks that none is missing here.
const std::vector<const char*>& TermSources() {
  static const std::vector<const char*> names = {
      QT_TRANSLATE_NOOP("xh::Terms", "地誌制 (本程式)"),
      QT_TRANSLATE_NOOP("xh::Terms", "普拉西度制"),
      QT_TRANSLATE_NOOP("xh::Terms", "科赫制"),
      QT_TRANSLATE_NOOP("xh::Terms", "芮氏制"),
      QT_TRANSLATE_NOOP("xh::Terms", "坎氏制"),
      QT_TRANSLATE_NOOP("xh::Terms", "波菲利制"),
      QT_TRANSLATE_NOOP("xh::Terms", "等宮制"),
      QT_TRANSLATE_NOOP("xh::Terms", "整宮制"),
      QT_TRANSLATE_NOOP("xh::Terms", "阿卡比特制"),
      QT_TRANSLATE_NOOP("xh::Terms", "地誌制 (瑞士星曆)"),
      QT_TRANSLATE_NOOP("xh::Terms", "凱龍星"),
      QT_TRANSLATE_NOOP("xh::Terms", "莉莉絲"),
      QT_TRANSLATE_NOOP("xh::Terms", "真羅喉"),
      QT_TRANSLATE_NOOP("xh::Terms", "福點"),
  };
  return names;
}

}  // namespace xh
