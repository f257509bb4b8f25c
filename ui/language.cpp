#include "ui/language.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTranslator>
#include <QWidget>
#include <memory>

#include "i18n/translations.h"
#include "ui/messages.h"

namespace xh {

namespace {

constexpr const char* kContextProperty = "xh_tr_context";
constexpr const char* kSourceProperty = "xh_tr_source";

QSettings Settings() { return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")); }
const QString kSettingKey = QStringLiteral("ui/language");

// The translators installed now: the program's catalogue (none for the
// source language) and Qt's own texts.
struct Installed {
  QString code = QString::fromLatin1(kSourceLanguage);
  std::unique_ptr<QTranslator> program;
  std::unique_ptr<QTranslator> qt;
};
Installed& Now() {
  static Installed now;
  return now;
}

// Qt's own catalogue for a language: Hong Kong reads Qt's Traditional
// Chinese texts; English is Qt's source.
QString QtCatalogue(const QString& code) {
  if (code == QLatin1String("zh_HK")) return QStringLiteral("qtbase_zh_TW");
  if (code == QLatin1String("en")) return {};
  return QStringLiteral("qtbase_") + code;
}

}  // namespace

const std::vector<LanguageName>& Languages() {
  static const std::vector<LanguageName> names = {
      {"zh_TW", "繁體中文 (臺灣)"},
      {"zh_HK", "繁體中文 (香港)"},
      {"zh_CN", "简体中文"},
      {"en", "English"},
  };
  return names;
}

bool IsLanguage(const QString& code) {
  for (const LanguageName& n : Languages())
    if (code == QLatin1String(n.code)) return true;
  return false;
}

QString LanguageForLocale(const QLocale& locale) {
  if (locale.language() == QLocale::English) return QStringLiteral("en");
  if (locale.language() != QLocale::Chinese) return QString::fromLatin1(kSourceLanguage);
  const QLocale::Territory t = locale.territory();
  if (t == QLocale::HongKong || t == QLocale::Macau) return QStringLiteral("zh_HK");
  if (t == QLocale::Taiwan) return QStringLiteral("zh_TW");
  if (locale.script() == QLocale::SimplifiedChineseScript || t == QLocale::China ||
      t == QLocale::Singapore)
    return QStringLiteral("zh_CN");
  return QString::fromLatin1(kSourceLanguage);
}

QString ChosenLanguage() {
  const QString saved = Settings().value(kSettingKey).toString();
  if (IsLanguage(saved)) return saved;
  return LanguageForLocale(QLocale::system());
}

void SaveLanguageChoice(const QString& code) { Settings().setValue(kSettingKey, code); }

bool InstallLanguage(const QString& code) {
  if (!IsLanguage(code)) return false;
  std::unique_ptr<QTranslator> program;
  if (code != QLatin1String(kSourceLanguage)) {
    program = std::make_unique<QTranslator>();
    if (!program->load(QStringLiteral(":/i18n/xingheng_") + code)) return false;
  }
  std::unique_ptr<QTranslator> qt;
  if (const QString name = QtCatalogue(code); !name.isEmpty()) {
    qt = std::make_unique<QTranslator>();
    if (!qt->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) qt.reset();
  }
  // The listings and the plain layers' messages follow (core/text.h).
  if (!InstallLayerLanguage(code)) return false;
  Installed& now = Now();
  if (now.program) QCoreApplication::removeTranslator(now.program.get());
  if (now.qt) QCoreApplication::removeTranslator(now.qt.get());
  now.program = std::move(program);
  now.qt = std::move(qt);
  now.code = code;
  if (now.program) QCoreApplication::installTranslator(now.program.get());
  if (now.qt) QCoreApplication::installTranslator(now.qt.get());
  for (QWidget* w : QApplication::topLevelWidgets()) RetranslateTexts(w);
  return true;
}

QString InstalledLanguage() { return Now().code; }

void SetTranslatedText(QAction* action, const char* context, const char* source) {
  action->setProperty(kContextProperty, QByteArray(context));
  action->setProperty(kSourceProperty, QByteArray(source));
  action->setText(QCoreApplication::translate(context, source));
}

void RetranslateTexts(QObject* root) {
  for (QAction* a : root->findChildren<QAction*>()) {
    const QByteArray context = a->property(kContextProperty).toByteArray();
    if (context.isEmpty()) continue;
    const QByteArray source = a->property(kSourceProperty).toByteArray();
    a->setText(QCoreApplication::translate(context.constData(), source.constData()));
  }
}

QMenu* AddLanguageMenu(QMainWindow& main, QMenu* menu) {
  QMenu* languages = menu->addMenu(QString());
  languages->menuAction()->setObjectName(QStringLiteral("Languages"));
  SetTranslatedText(languages->menuAction(), "xh::Language", QT_TRANSLATE_NOOP("xh::Language", "語言"));
  auto* group = new QActionGroup(languages);
  group->setExclusive(true);
  const QString now = InstalledLanguage();
  for (const LanguageName& n : Languages()) {
    const QString code = QString::fromLatin1(n.code);
    QAction* a = languages->addAction(QString::fromUtf8(n.native));
    a->setObjectName(QStringLiteral("Language_") + code);
    a->setCheckable(true);
    a->setChecked(code == now);
    group->addAction(a);
    QObject::connect(a, &QAction::triggered, languages, [code, languages, &main] {
      if (InstallLanguage(code)) {
        SaveLanguageChoice(code);
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (w == &main || !w->isVisible() || qobject_cast<QMenu*>(w) != nullptr) continue;
          main.statusBar()->showMessage(
              QCoreApplication::translate("xh::Language", "已開啟的視窗重新開啟後改用新的語言"), 10000);
          break;
        }
        return;
      }
      ShowErrorMessage(&main,
                       QCoreApplication::translate("xh::Language", "無法載入 %1 的翻譯。").arg(code));
      for (QAction* b : languages->actions())
        b->setChecked(b->objectName() == QStringLiteral("Language_") + InstalledLanguage());
    });
  }
  return languages;
}

}  // namespace xh
