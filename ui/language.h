// The languages of the windows: Traditional Chinese as written in Taiwan is
// the source text of every tr(); the catalogues ui/i18n/xingheng_*.ts (built
// into the program as .qm by CMake) give the texts of the other languages.
// A text a catalogue lacks is shown in its source form.
#pragma once

#include <QString>
#include <vector>

class QAction;
class QLocale;
class QMainWindow;
class QMenu;
class QObject;

namespace xh {

struct LanguageName {
  const char* code;    // zh_TW, zh_HK, zh_CN, en: the catalogue's suffix
  const char* native;  // the language's name in itself, as the menu shows it
};

// The source language, zh_TW: its texts are the program's own, no catalogue.
inline constexpr const char* kSourceLanguage = "zh_TW";

// The program's languages in menu order, the source language first.
const std::vector<LanguageName>& Languages();
// True for a code of Languages().
bool IsLanguage(const QString& code);

// The language of a locale among the program's: Chinese of Hong Kong or
// Macau zh_HK, Simplified Chinese (China, Singapore, the Hans script)
// zh_CN, other Chinese zh_TW, English en; any other locale the source
// language.
QString LanguageForLocale(const QLocale& locale);

// The language the user chose in 展示 > 語言 (kept in the settings), or,
// before any choice, the one of the system's locale.
QString ChosenLanguage();
void SaveLanguageChoice(const QString& code);

// Loads the program's catalogue and Qt's own texts (standard buttons,
// file dialogs) for code in place of the ones installed before, and sets
// again every text kept by SetTranslatedText. False, and nothing changed,
// for a code that is not one of Languages() or whose catalogue is missing.
bool InstallLanguage(const QString& code);
// The language installed last (the source language before any).
QString InstalledLanguage();

// Sets the text of a menu entry (or a menu's own entry) to the translation
// of source in context and keeps both, so that InstallLanguage sets it again
// in the new language. Mark source with QT_TRANSLATE_NOOP(context, "...")
// (or QT_TR_NOOP inside the class) so that it goes into the catalogues.
void SetTranslatedText(QAction* action, const char* context, const char* source);
// Every kept text under root set again from the installed catalogues.
void RetranslateTexts(QObject* root);

// Adds the submenu 語言 to the main window's menu: one checked entry per
// language; choosing one saves the choice and installs it. Windows open at
// that moment keep their texts until they are opened again, and the status
// bar says so.
QMenu* AddLanguageMenu(QMainWindow& main, QMenu* menu);

}  // namespace xh
