// The languages of the windows: the catalogues in the repository (complete
// where they say so, in step with the tr() texts of ui/, every translation
// keeping its %1 … of the source), the language the system's locale and the
// user's choice give, and the main window following 展示 > 語言.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <QListWidget>

#include "ui/birth_dialog.h"
#include "ui/calendar_panel.h"
#include "ui/harmonic_dialog.h"
#include "ui/chart_document.h"
#include "ui/language.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/step_bar.h"
#include "ui/transit_dialog.h"
#include "ui/term_names.h"
#include "core/chart_options.h"
#include "window_test_support.h"

using namespace xh;

namespace {

// The catalogues that must translate every text of the windows: all three.
// A language added later stays out of this list while it is being filled
// (it shows the source text where it has none).
const QStringList kComplete = {QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("zh_HK")};

struct Entry {
  QString context, source, translation;
  bool finished = false;
};

// The messages of a .ts file (vanished and obsolete ones left out); an
// empty list with *error set when the file cannot be read.
QList<Entry> ReadCatalogue(const QString& path, QString* language, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    *error = f.errorString();
    return {};
  }
  QXmlStreamReader xml(&f);
  QList<Entry> entries;
  QString context;
  Entry e;
  QString skipType;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == QLatin1String("TS")) {
      *language = xml.attributes().value(QLatin1String("language")).toString();
    } else if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      e = Entry{context, {}, {}, false};
    } else if (name == QLatin1String("source")) {
      e.source = xml.readElementText();
    } else if (name == QLatin1String("translation")) {
      const QString type = xml.attributes().value(QLatin1String("type")).toString();
      e.translation = xml.readElementText();
      e.finished = type.isEmpty() && !e.translation.isEmpty();
      if (type != QLatin1String("vanished") && type != QLatin1String("obsolete")) entries << e;
    }
  }
  if (xml.hasError()) *error = xml.errorString();
  return entries;
}

QStringList Catalogues() {
  const QDir dir(QStringLiteral(XH_CATALOGUE_DIR));
  QStringList paths;
  for (const QString& name : dir.entryList({QStringLiteral("xingheng_*.ts")}, QDir::Files))
    paths << dir.filePath(name);
  return paths;
}

QString CodeOf(const QString& path) {
  return QFileInfo(path).completeBaseName().mid(int(qstrlen("xingheng_")));
}

QSet<QString> Placeholders(const QString& s) {
  QSet<QString> found;
  static const QRegularExpression re(QStringLiteral("%[1-9]"));
  for (auto it = re.globalMatch(s); it.hasNext();) found << it.next().captured();
  return found;
}

QAction* Find(Form1& f, const char* name) { return f.findChild<QAction*>(QString::fromLatin1(name)); }

}  // namespace

class LanguagesTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    InstallChineseLook(*qApp);
  }
  void cleanup() { InstallLanguage(QString::fromLatin1(kSourceLanguage)); }
  void everyCatalogueReadsAndKeepsThePlaceholders();
  void completeCataloguesTranslateEveryTextOfTheWindows();
  void hongKongWritesItsOwnAstrologicalTerms();
  void everyNameOfTheLayersIsInTheCatalogues();
  void theLocaleChoosesTheLanguage_data();
  void theLocaleChoosesTheLanguage();
  void theMenuSwitchesTheWindowAndIsRemembered();
  void theMainWindowRenamesItsChartInTheNewLanguage();
  void theMainListsFollowTheLanguage();
  void theBirthDialogNamesItsClocksInTheLanguage();

 private:
  QTemporaryDir config_;
};

void LanguagesTest::everyCatalogueReadsAndKeepsThePlaceholders() {
  const QStringList paths = Catalogues();
  QCOMPARE(paths.size(), int(Languages().size()) - 1);  // every language but the source
  for (const QString& path : paths) {
    QString language, error;
    const QList<Entry> entries = ReadCatalogue(path, &language, &error);
    QVERIFY2(error.isEmpty(), qPrintable(path + QStringLiteral(": ") + error));
    QCOMPARE(language, CodeOf(path));
    QVERIFY(IsLanguage(language));
    for (const Entry& e : entries) {
      if (!e.finished) continue;
      QVERIFY2(Placeholders(e.source) == Placeholders(e.translation),
               qPrintable(QStringLiteral("%1 %2: \"%3\" -> \"%4\"")
                              .arg(language, e.context, e.source, e.translation)));
    }
  }
}

// lupdate over ui/ and the plain layers as `update_translations` runs it:
// a text of the windows or of the listings and messages of the layers that
// a complete catalogue lacks, or has left unfinished, fails the test.
// Hong Kong's astrologers name the first sign 白羊 (白羊座), never 牡羊, and
// the Campanus houses 坎氏制 (tools/i18n/terms_zh_HK.tsv): no conversion of
// the catalogue may turn them.
void LanguagesTest::hongKongWritesItsOwnAstrologicalTerms() {
  QString language, error;
  const QList<Entry> entries = ReadCatalogue(
      QDir(QStringLiteral(XH_CATALOGUE_DIR)).filePath(QStringLiteral("xingheng_zh_HK.ts")), &language,
      &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  int kept = 0;
  for (const Entry& e : entries) {
    QVERIFY2(!e.translation.contains(QStringLiteral("牡羊")), qPrintable(e.translation));
    for (const QString& term : {QStringLiteral("白羊"), QStringLiteral("坎氏制")}) {
      if (!e.source.contains(term)) continue;
      QVERIFY2(e.translation.contains(term),
               qPrintable(e.source + QStringLiteral(" → ") + e.translation));
      ++kept;
    }
  }
  QVERIFY(kept >= 2);  // the sign and the house system are both in the catalogue
}

void LanguagesTest::completeCataloguesTranslateEveryTextOfTheWindows() {
  if (kComplete.isEmpty()) QSKIP("no catalogue is marked complete yet");
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  QStringList args;
  const QStringList folders = QStringLiteral(XH_TEXT_FOLDERS).split(QLatin1Char(','));
  QVERIFY(folders.contains(QStringLiteral("ui")) && folders.contains(QStringLiteral("chart")));
  for (const QString& folder : folders) {
    const QDir dir(QStringLiteral(XH_SOURCE_ROOT_DIR) + QLatin1Char('/') + folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files))
      args << dir.filePath(name);
  }
  const QString fresh = tmp.filePath(QStringLiteral("xingheng_fresh.ts"));
  args << QStringLiteral("-tr-function-alias") << QStringLiteral(XH_LUPDATE_ALIASES);
  args << QStringLiteral("-I") << QStringLiteral(XH_SOURCE_ROOT_DIR) << QStringLiteral("-silent")
       << QStringLiteral("-locations") << QStringLiteral("none") << QStringLiteral("-ts") << fresh;
  QProcess lupdate;
  lupdate.start(QStringLiteral(XH_LUPDATE), args);
  QVERIFY(lupdate.waitForFinished(120000));
  QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
  QString language, error;
  const QList<Entry> texts = ReadCatalogue(fresh, &language, &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  QVERIFY(!texts.isEmpty());

  for (const QString& path : Catalogues()) {
    if (!kComplete.contains(CodeOf(path))) continue;
    const QList<Entry> entries = ReadCatalogue(path, &language, &error);
    QSet<QString> done;
    for (const Entry& e : entries)
      if (e.finished) done << e.context + QChar(0) + e.source;
    QStringList missing;
    for (const Entry& t : texts)
      if (!done.contains(t.context + QChar(0) + t.source))
        missing << t.context + QStringLiteral(": ") + t.source;
    QVERIFY2(
        missing.isEmpty(),
        qPrintable(QStringLiteral("%1 lacks (cmake --build build --target update_translations, "
                                  "translate the English, python3 tools/i18n/make_chinese.py):\n  %2")
                       .arg(language, missing.join(QStringLiteral("\n  ")))));
  }
}

// The house systems' and added points' names are data of core/; each must
// be in the list lupdate collects, and English has them all.
void LanguagesTest::everyNameOfTheLayersIsInTheCatalogues() {
  QStringList names;
  for (const HouseSystemName& n : HouseSystemNames()) names << QString::fromUtf8(n.zh);
  for (const AddedPointName& n : AddedPointNames()) names << QString::fromUtf8(n.zh);
  QStringList listed;
  for (const char* s : TermSources()) listed << QString::fromUtf8(s);
  QVERIFY(InstallLanguage(QStringLiteral("en")));
  for (const QString& name : names) {
    QVERIFY2(listed.contains(name), qPrintable(name + QStringLiteral(" is not in ui/term_names.cpp")));
    const QString english = TermText(name.toUtf8().constData());
    QVERIFY2(english != name && !english.isEmpty(), qPrintable(name));
  }
}

void LanguagesTest::theLocaleChoosesTheLanguage_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("language");
  // clang-format off
  QTest::newRow("Taiwan") << "zh_TW" << "zh_TW";
  QTest::newRow("Hong Kong") << "zh_HK" << "zh_HK";
  QTest::newRow("Macau") << "zh_MO" << "zh_HK";
  QTest::newRow("China") << "zh_CN" << "zh_CN";
  QTest::newRow("Singapore") << "zh_SG" << "zh_CN";
  QTest::newRow("Chinese alone") << "zh" << "zh_CN";
  QTest::newRow("Traditional script") << "zh_Hant" << "zh_TW";
  QTest::newRow("US English") << "en_US" << "en";
  QTest::newRow("British English") << "en_GB" << "en";
  QTest::newRow("German") << "de_DE" << "zh_TW";
  QTest::newRow("C") << "C" << "zh_TW";
  // clang-format on
}

void LanguagesTest::theLocaleChoosesTheLanguage() {
  QFETCH(QString, locale);
  QFETCH(QString, language);
  QCOMPARE(LanguageForLocale(QLocale(locale)), language);
}

void LanguagesTest::theMenuSwitchesTheWindowAndIsRemembered() {
  testing::StartupWindow w;
  Form1& f = *w.form;
  QCOMPARE(f.FileManage->title(), QString::fromUtf8("檔案"));
  QVERIFY(Find(f, "Language_zh_TW")->isChecked());

  Find(f, "Language_en")->trigger();
  QCOMPARE(InstalledLanguage(), QStringLiteral("en"));
  QCOMPARE(f.FileManage->title(), QStringLiteral("File"));
  QCOMPARE(Find(f, "Chart")->text(), QStringLiteral("Open Chart…"));
  QVERIFY(Find(f, "Language_en")->isChecked());
  QVERIFY(!Find(f, "Language_zh_TW")->isChecked());
  QTRY_COMPARE(f.Label2->text(), QStringLiteral("Cusps"));  // drawn turned a quarter
  QVERIFY2(f.windowTitle().startsWith(QStringLiteral("XingHeng")), qPrintable(f.windowTitle()));
  // The step bar and the pillars panel are part of the window and change with it.
  QCOMPARE(f.Stepper()->Forward->text(), QStringLiteral("Forward ▶"));
  QCOMPARE(f.Stepper()->UnitBox->itemText(4), QStringLiteral("1 year"));
  QCOMPARE(f.Pillars()->windowTitle(), QStringLiteral("Four Pillars"));
  QCOMPARE(f.Pillars()->termsButton->text(), QStringLiteral("This Year's 24 Solar Terms"));
  QCOMPARE(f.Pillars()->toggleViewAction()->text(), f.tr("四柱面板"));
  QCOMPARE(ChosenLanguage(), QStringLiteral("en"));  // read back from the settings
  // A text no catalogue has is shown as written.
  QCOMPARE(QCoreApplication::translate("xh::Form1", "尚無此翻譯"), QString::fromUtf8("尚無此翻譯"));

  QVERIFY(f.statusBar()->currentMessage().isEmpty());  // no other window was open

  // A window open at the change keeps its texts; the status bar says so.
  f.DataInput->trigger();
  Find(f, "Language_zh_TW")->trigger();
  QCOMPARE(f.statusBar()->currentMessage(), QString::fromUtf8("已開啟的視窗重新開啟後改用新的語言"));
  QCOMPARE(f.FileManage->title(), QString::fromUtf8("檔案"));
  QCOMPARE(Find(f, "Chart")->text(), QString::fromUtf8("開啟命盤"));
  QTRY_COMPARE(f.Label2->text(), QString::fromUtf8("各\n宮\n起\n點"));
  QCOMPARE(f.Stepper()->Forward->text(), QString::fromUtf8("往後 ▶"));
  QCOMPARE(f.Pillars()->termsButton->text(), QString::fromUtf8("本年二十四節氣"));
  QCOMPARE(ChosenLanguage(), QStringLiteral("zh_TW"));

  // A window made after the choice is in the chosen language from the start.
  QVERIFY(InstallLanguage(QStringLiteral("en")));
  testing::StartupWindow later;
  QCOMPARE(later.form->FileManage->title(), QStringLiteral("File"));
  QVERIFY(later.form->findChild<QAction*>(QStringLiteral("Language_en"))->isChecked());
  QVERIFY(!InstallLanguage(QStringLiteral("fr")));
  QCOMPARE(InstalledLanguage(), QStringLiteral("en"));
}

// The main window's title names the chart it draws: the natal chart, and a
// transit, in the new language (the title was half in the old one).
void LanguagesTest::theMainWindowRenamesItsChartInTheNewLanguage() {
  testing::StartupWindow w;
  Form1& f = *w.form;
  const auto shows = [&f](const char* context, const char* technique) {
    // The language change reaches the window as a posted event.
    const QString name = QCoreApplication::translate(context, technique);
    QTRY_VERIFY2(f.windowTitle().contains(QStringLiteral(" — ") + name), qPrintable(f.windowTitle()));
    if (InstalledLanguage() == QStringLiteral("en"))
      QVERIFY2(!f.windowTitle().contains(QString::fromUtf8(technique)), qPrintable(f.windowTitle()));
  };
  Find(f, "Language_en")->trigger();
  shows("xh::Form1", "本命盤");
  // The readings' window asks whether the natal chart is drawn by this name.
  QCOMPARE(f.Document().MainView().technique, QCoreApplication::translate("xh::Form1", "本命盤"));
  Find(f, "Language_zh_TW")->trigger();
  shows("xh::Form1", "本命盤");

  Form10* transit = Form10::Open(f, false);
  QVERIFY(transit->Sure_Click());
  shows("xh::ChartDocument", "流年星法");
  const QString transitFirst = f.List1->item(0)->text();
  Find(f, "Language_en")->trigger();
  shows("xh::ChartDocument", "流年星法");
  QVERIFY(f.Document().Moving().has_value());  // still the transit bi-wheel
  // Its lists drawn again in English, the same positions.
  QTRY_VERIFY2(f.List1->item(0)->text().startsWith(QStringLiteral("Sun ")),
               qPrintable(f.List1->item(0)->text()));
  Find(f, "Language_zh_TW")->trigger();
  QTRY_COMPARE(f.List1->item(0)->text(), transitFirst);
  QVERIFY(f.Document().Moving().has_value());

  // A harmonic chart (as returns, 合盤 and the relationship charts) is named
  // again with its number: its name had stayed in the language it was drawn in.
  Find(f, "Language_zh_TW")->trigger();
  Form9* harmonic = Form9::Open(f);
  harmonic->Harmonics->setText(QStringLiteral("4"));
  QVERIFY(harmonic->OK2_Click());
  QCOMPARE(f.Document().MainView().technique, QString::fromUtf8("數律圖 4"));
  Find(f, "Language_en")->trigger();
  const QString english = QCoreApplication::translate("xh::Form9", "數律圖 %1").arg(4);
  QVERIFY(!english.contains(QString::fromUtf8("數律圖")));
  QTRY_COMPARE(f.Document().MainView().technique, english);
  QTRY_VERIFY2(f.windowTitle().contains(english), qPrintable(f.windowTitle()));
}

// The main window's lists follow the language: the natal chart's bodies,
// houses and aspects in English after the switch, and as written again
// after the switch back, line for line what they were.
void LanguagesTest::theMainListsFollowTheLanguage() {
  testing::StartupWindow w;
  Form1& f = *w.form;
  const auto lines = [](QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  };
  const QStringList before[3] = {lines(f.List1), lines(f.List2), lines(f.List3)};
  QVERIFY(before[0].value(0).startsWith(QString::fromUtf8("太陽")));
  Find(f, "Language_en")->trigger();
  QTRY_VERIFY2(lines(f.List1).value(0).startsWith(QStringLiteral("Sun ")),
               qPrintable(lines(f.List1).value(0)));
  QVERIFY2(lines(f.List2).value(0).startsWith(QStringLiteral("House 1 ")),
           qPrintable(lines(f.List2).value(0)));
  for (QListWidget* l : {f.List1, f.List2, f.List3})
    for (const QString& line : lines(l))
      QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
               qPrintable(line));
  Find(f, "Language_zh_TW")->trigger();
  QTRY_COMPARE(lines(f.List1), before[0]);
  QCOMPARE(lines(f.List2), before[1]);
  QCOMPARE(lines(f.List3), before[2]);
}

QTEST_MAIN(LanguagesTest)
// The clocks of the birth time beside the zone (標準時間, 地方平時, 真太陽時)
// in the dialog's language: they stayed in Chinese in the English dialog.
void LanguagesTest::theBirthDialogNamesItsClocksInTheLanguage() {
  const auto clocks = [] {
    testing::StartupWindow w;
    const QComboBox* clock = w.form->BirthDataDialog()->findChild<QComboBox*>(QStringLiteral("clock"));
    QStringList names;
    for (int i = 0; clock != nullptr && i < clock->count(); ++i) names << clock->itemText(i);
    return names;
  };
  QCOMPARE(clocks(), QStringList({QString::fromUtf8("標準時間"), QString::fromUtf8("地方平時"),
                                  QString::fromUtf8("真太陽時")}));
  QVERIFY(InstallLanguage(QStringLiteral("en")));
  QCOMPARE(clocks(), QStringList({QStringLiteral("standard time"), QStringLiteral("local mean time"),
                                  QStringLiteral("true solar time")}));
  QVERIFY(InstallLanguage(QStringLiteral("zh_CN")));
  QCOMPARE(clocks().value(2), QString::fromUtf8("真太阳时"));
}

#include "languages_test.moc"
