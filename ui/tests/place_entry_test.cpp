// The birth data dialog's helpers driven as the user drives them: places
// offered from the atlas, the zone filled from the tz database and followed
// while it is the atlas's, never over a typed zone; the lunar-calendar date;
// the solar term in the main window's status bar; the credits of the atlas data.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "picture/canvas_image.h"
#include "ui/main_window.h"
#include "ui/birth_dialog.h"
#include "ui/help_window.h"
#include "ui/look.h"
#include "ui/lunar_entry.h"
#include "ui/messages.h"
#include "ui/tests/window_test_support.h"
#include "ui/place_entry.h"
#include "chart/natal.h"

using namespace xh;
using xh::testing::MessageLog;

namespace {

void Type(QWidget* field, const QString& text) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(field);
  if (edit == nullptr) edit = qobject_cast<QComboBox*>(field)->lineEdit();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
    } else {  // typed through an input method: a key event that carries the text
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
}

QString Text(const QComboBox* c) { return c->currentText(); }

struct Dialog {
  Dialog() {
    SetStartupChart(state, LocalMoment{2026, 12, 22, 12, 0});
    form = std::make_unique<Form1>(state);
    if (!form->ComputeNatal().ok) qFatal("start-up chart failed");
    form->DataInput->trigger();
    d = form->BirthDataDialog();
    places = d->findChild<PlaceEntry*>();
    lunar = d->findChild<LunarEntry*>();
  }
  void TypeMoment(const char* y, const char* mo, const char* day, const char* h, const char* mi) {
    Type(d->year, QString::fromLatin1(y));
    Type(d->month, QString::fromLatin1(mo));
    Type(d->date, QString::fromLatin1(day));
    Type(d->hour, QString::fromLatin1(h));
    Type(d->minute, QString::fromLatin1(mi));
  }
  // Types in 出生地 and picks the first place offered with the keyboard.
  void ChooseFirst(const QString& typed) {
    Type(d->bplace, typed);
    QAbstractItemView* popup = places->Completer()->popup();
    QVERIFY(popup->isVisible());
    QVERIFY(!popup->currentIndex().isValid());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  }
  ChartState state;
  std::unique_ptr<Form1> form;
  Form4* d = nullptr;
  PlaceEntry* places = nullptr;
  LunarEntry* lunar = nullptr;
};

}  // namespace

class PlaceEntryTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    InstallChineseLook(*qApp);
    QVERIFY2(!BirthAtlas().Places().empty(), "atlas.tsv not found in the data folder");
  }
  void placesOfferedByEitherName_data();
  void placesOfferedByEitherName();
  void choosingFillsCoordinatesAndZoneOfTheMoment();
  void zoneFollowsTheDateOnlyWhileTheAtlasFilledIt();
  void skippedHourWarns();
  void handTypedFieldsSeeNoChange();
  void chartFileFieldsAreTheUsers();
  void lunarDateFillsTheGregorianFields();
  void lunarDayTheMonthLacksIsRefused();
  void confirmConvertsTheLunarDate();
  void solarTermInTheStatusBar();
  void acknowledgementCreditsTheAtlasSources();
};

void PlaceEntryTest::placesOfferedByEitherName_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("first");
  QTest::newRow("English prefix") << QStringLiteral("taip") << QString::fromUtf8("臺北");
  QTest::newRow("English, any case") << QStringLiteral("HONG k") << QString::fromUtf8("香港");
  QTest::newRow("Chinese with 台") << QString::fromUtf8("台北") << QString::fromUtf8("臺北");
  QTest::newRow("Chinese with 臺") << QString::fromUtf8("臺北") << QString::fromUtf8("臺北");
  QTest::newRow("Macau") << QString::fromUtf8("澳門") << QString::fromUtf8("澳門");
}

void PlaceEntryTest::placesOfferedByEitherName() {
  QFETCH(QString, typed);
  QFETCH(QString, first);
  Dialog w;
  Type(w.d->bplace, typed);
  QVERIFY(!w.places->Offered().empty());
  QCOMPARE(QString::fromStdString(w.places->Offered().front().zh), first);
  QVERIFY(w.places->Completer()->popup()->isVisible());
  QCOMPARE(w.places->Completer()->completionModel()->rowCount(),
           static_cast<int>(w.places->Offered().size()));
  // Each offered line fits the list: nothing of the name is cut off.
  QAbstractItemView* popup = w.places->Completer()->popup();
  QVERIFY2(popup->viewport()->width() >= popup->sizeHintForColumn(0),
           qPrintable(QStringLiteral("list %1 px, longest line %2 px")
                          .arg(popup->viewport()->width())
                          .arg(popup->sizeHintForColumn(0))));
  // Nothing matches: nothing offered, nothing filled in.
  w.d->Longi->setEditText(QString());
  Type(w.d->bplace, QStringLiteral("zzqx"));
  QVERIFY(w.places->Offered().empty());
  QCOMPARE(Text(w.d->Longi), QString());
}

void PlaceEntryTest::choosingFillsCoordinatesAndZoneOfTheMoment() {
  Dialog w;
  w.TypeMoment("1974", "7", "1", "12", "0");
  w.ChooseFirst(QStringLiteral("Taipei"));
  QCOMPARE(w.d->bplace->text(), QString::fromUtf8("臺北"));
  QCOMPARE(Text(w.d->Longi), QStringLiteral("121.32"));
  QCOMPARE(Text(w.d->Lati), QStringLiteral("25.03"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("9"));
  QCOMPARE(w.places->zoneLine->text(), QString::fromUtf8("Asia/Taipei, 夏令時間 UTC+9"));
  QCOMPARE(w.places->zoneWarning->text(), QString());
  // Western hemisphere: negative zone and longitude.
  w.ChooseFirst(QStringLiteral("New York"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("-4"));
  QVERIFY(Text(w.d->Longi).startsWith(QLatin1Char('-')));
  QCOMPARE(w.places->zoneLine->text(), QString::fromUtf8("America/New_York, 夏令時間 UTC-4"));
  // Confirming stores the filled texts as if typed.
  w.d->cmd_chk->click();
  QCOMPARE(w.state.BirthZone, -4.0f);
}

void PlaceEntryTest::zoneFollowsTheDateOnlyWhileTheAtlasFilledIt() {
  Dialog w;
  // Chosen before the moment is complete: the zone waits for it. (The
  // dialog opens on the chart shown: its moment is cleared first.)
  for (QComboBox* c : {w.d->month, w.d->date, w.d->hour, w.d->minute, w.d->tzone})
    c->setEditText(QString());
  Type(w.d->year, QStringLiteral("1988"));
  w.ChooseFirst(QString::fromUtf8("上海"));
  QCOMPARE(Text(w.d->tzone), QString());
  QVERIFY(w.places->zoneLine->text().startsWith(QStringLiteral("Asia/Shanghai:")));
  Type(w.d->month, QStringLiteral("7"));
  Type(w.d->date, QStringLiteral("1"));
  Type(w.d->hour, QStringLiteral("8"));
  Type(w.d->minute, QStringLiteral("05"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("9"));
  // The date changes: the atlas's zone follows it.
  Type(w.d->year, QStringLiteral("1992"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("8"));
  QCOMPARE(w.places->zoneLine->text(), QString::fromUtf8("Asia/Shanghai, 標準時間 UTC+8"));
  // The user types a zone: it stays through every later change.
  Type(w.d->tzone, QStringLiteral("9"));
  QVERIFY(!w.places->ZoneFromAtlas());
  QCOMPARE(w.places->zoneLine->text(), QString());
  Type(w.d->year, QStringLiteral("1980"));
  Type(w.d->month, QStringLiteral("1"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("9"));
  // A place typed over the chosen one: its zone is no longer followed.
  w.ChooseFirst(QStringLiteral("Hong Kong"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("8"));
  Type(w.d->bplace, QStringLiteral("Kowloon Tong"));
  Type(w.d->month, QStringLiteral("7"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("8"));
}

void PlaceEntryTest::skippedHourWarns() {
  Dialog w;
  w.TypeMoment("1974", "4", "1", "0", "30");
  w.ChooseFirst(QString::fromUtf8("台北"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("8"));
  QCOMPARE(w.places->zoneWarning->text(),
           QString::fromUtf8("注意: 當地時間 1974-04-01 00:30 不存在 (時鐘由 UTC+8 撥快為 UTC+9), "
                             "時區欄填入撥快前的 8"));
  // An hour later the time is plain summer time and the warning goes.
  Type(w.d->hour, QStringLiteral("1"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("9"));
  QCOMPARE(w.places->zoneWarning->text(), QString());
}

void PlaceEntryTest::handTypedFieldsSeeNoChange() {
  Dialog w;
  Type(w.d->Longi, QStringLiteral("121.31"));
  Type(w.d->bplace, QStringLiteral("Taipei"));
  // Enter over the offered list keeps what was typed.
  QVERIFY(w.places->Completer()->popup()->isVisible());
  QTest::keyClick(w.places->Completer()->popup(), Qt::Key_Return);
  QCOMPARE(w.d->bplace->text(), QStringLiteral("Taipei"));
  QCOMPARE(Text(w.d->Longi), QStringLiteral("121.31"));
  w.TypeMoment("1974", "7", "1", "7", "09");
  Type(w.d->tzone, QStringLiteral("8"));
  Type(w.d->Longi, QStringLiteral("121.31"));
  Type(w.d->Lati, QStringLiteral("25.03"));
  const BirthFields f = w.d->Fields();
  QCOMPARE(QString::fromStdString(f.place), QStringLiteral("Taipei"));
  QCOMPARE(QString::fromStdString(f.zone), QStringLiteral("8"));
  QCOMPARE(QString::fromStdString(f.longitude), QStringLiteral("121.31"));
  QCOMPARE(QString::fromStdString(f.minute), QStringLiteral("09"));
  QCOMPARE(w.places->zoneLine->text(), QString());
  QVERIFY(!w.lunar->lyear->isVisible());
}

void PlaceEntryTest::chartFileFieldsAreTheUsers() {
  Dialog w;
  w.TypeMoment("1974", "7", "1", "12", "0");
  w.ChooseFirst(QStringLiteral("Taipei"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("9"));
  BirthFields f = w.d->Fields();
  f.zone = "8.5";
  w.d->SetFields(f);
  QVERIFY(!w.places->ZoneFromAtlas());
  Type(w.d->year, QStringLiteral("1980"));
  QCOMPARE(Text(w.d->tzone), QStringLiteral("8.5"));
}

void PlaceEntryTest::lunarDateFillsTheGregorianFields() {
  Dialog w;
  w.TypeMoment("2023", "3", "22", "12", "0");
  w.ChooseFirst(QStringLiteral("Taipei"));
  // Switched on, it starts from the Gregorian date typed: 2023 閏二月初一.
  w.lunar->lunar->click();
  QVERIFY(w.lunar->lyear->isVisible());
  QCOMPARE(w.lunar->lyear->text(), QStringLiteral("2023"));
  QCOMPARE(w.lunar->lmonth->text(), QStringLiteral("2"));
  QVERIFY(w.lunar->lleap->isChecked());
  QCOMPARE(w.lunar->lday->text(), QStringLiteral("1"));
  QCOMPARE(w.lunar->ganzhi->text(), QString::fromUtf8("癸卯年"));

  struct Case {
    const char* year;
    const char* month;
    bool leap;
    const char* day;
    const char* gregorian;  // year/month/day as the fields then hold them
    const char* ganzhi;
  };
  const Case cases[] = {
      {"2023", "2", false, "1", "2023/2/20", "癸卯年"},
      {"2023", "2", true, "29", "2023/4/19", "癸卯年"},
      {"1974", "5", false, "12", "1974/7/1", "甲寅年"},
      {"1984", "1", false, "1", "1984/2/2", "甲子年"},
  };
  for (const Case& c : cases) {
    w.lunar->lyear->setText(QString::fromLatin1(c.year));
    w.lunar->lmonth->setText(QString::fromLatin1(c.month));
    w.lunar->lleap->setChecked(c.leap);
    Type(w.lunar->lday, QString::fromLatin1(c.day));
    QTest::keyClick(w.lunar->lday, Qt::Key_Return);
    const QString got = Text(w.d->year) + "/" + Text(w.d->month) + "/" + Text(w.d->date);
    QVERIFY2(got == QLatin1String(c.gregorian),
             qPrintable(
                 QStringLiteral("%1 %2%3 %4: %5").arg(c.year, c.month, c.leap ? "L" : "", c.day, got)));
    QCOMPARE(w.lunar->ganzhi->text(), QString::fromUtf8(c.ganzhi));
  }
  // The new date re-evaluates the atlas's zone: Taipei summer time 1974.
  QCOMPARE(Text(w.d->tzone), QStringLiteral("8"));
  w.lunar->lyear->setText(QStringLiteral("1974"));
  w.lunar->lmonth->setText(QStringLiteral("5"));
  w.lunar->lleap->setChecked(false);
  w.lunar->lday->setText(QStringLiteral("12"));
  QVERIFY(w.lunar->Convert());
  QCOMPARE(Text(w.d->tzone), QStringLiteral("9"));
}

// With 農曆 ticked, 確  認 converts the lunar date itself before computing,
// or refuses it and computes nothing.
void PlaceEntryTest::confirmConvertsTheLunarDate() {
  Dialog w;
  MessageLog log;
  w.TypeMoment("2000", "1", "1", "12", "0");
  w.ChooseFirst(QStringLiteral("Taipei"));
  w.lunar->lunar->click();
  w.lunar->lyear->setText(QStringLiteral("1984"));
  w.lunar->lmonth->setText(QStringLiteral("1"));
  w.lunar->lleap->setChecked(false);
  w.lunar->lday->setText(QStringLiteral("1"));
  QTest::mouseClick(w.d->cmd_chk, Qt::LeftButton);  // no 換算 pressed
  QVERIFY2(log.shown.empty(), log.shown.empty() ? "" : qPrintable(log.shown[0].text));
  QCOMPARE(Text(w.d->year) + "/" + Text(w.d->month) + "/" + Text(w.d->date), QStringLiteral("1984/2/2"));
  QCOMPARE(QString::fromStdString(w.form->Image().PrintedLines().at(0)).left(16),
           QStringLiteral(" 1984 / 2 / 2   "));
  const double jd = w.state.ChartJD;

  // A lunar day the month lacks: refused, the chart stays.
  w.lunar->lyear->setText(QStringLiteral("2023"));
  w.lunar->lmonth->setText(QStringLiteral("2"));
  w.lunar->lleap->setChecked(true);
  w.lunar->lday->setText(QStringLiteral("30"));
  QTest::mouseClick(w.d->cmd_chk, Qt::LeftButton);
  QCOMPARE(log.shown.size(), std::size_t{1});
  QCOMPARE(log.shown[0].caption, QString::fromUtf8("錯誤訊息!!"));
  QCOMPARE(w.state.ChartJD, jd);
  QCOMPARE(Text(w.d->year), QStringLiteral("1984"));
  QCOMPARE(FieldPrintText(w.state.BirthYear), std::string("1984"));
}

void PlaceEntryTest::lunarDayTheMonthLacksIsRefused() {
  Dialog w;
  MessageLog log;
  w.TypeMoment("2000", "1", "1", "12", "0");
  w.lunar->lunar->click();
  struct Case {
    const char* year;
    const char* month;
    bool leap;
    const char* day;
  };
  const Case cases[] = {
      {"2023", "2", true, "30"},   // 閏二月 has 29 days
      {"2023", "3", true, "1"},    // 2023 has no 閏三月
      {"2023", "13", false, "1"},  // no thirteenth month
      {"2023", "2", false, "x"},   // not a number
      {"1800", "1", false, "1"},   // outside the compared years
  };
  for (const Case& c : cases) {
    w.lunar->lyear->setText(QString::fromLatin1(c.year));
    w.lunar->lmonth->setText(QString::fromLatin1(c.month));
    w.lunar->lleap->setChecked(c.leap);
    w.lunar->lday->setText(QString::fromLatin1(c.day));
    log.shown.clear();
    w.lunar->convert->click();
    QVERIFY2(log.shown.size() == 1, c.day);
    QCOMPARE(log.shown[0].caption, QString::fromUtf8("錯誤訊息!!"));
    QCOMPARE(Text(w.d->year) + "/" + Text(w.d->month) + "/" + Text(w.d->date),
             QStringLiteral("2000/1/1"));
  }
}

void PlaceEntryTest::solarTermInTheStatusBar() {
  // 2026-12-22 12:00 in Taipei is 04:00 UT; the winter solstice fell at
  // about 20:50 UT on the 21st.
  Dialog w;
  auto* label = w.form->statusBar()->findChild<QLabel*>(QStringLiteral("solarTerm"));
  QVERIFY(label != nullptr);
  QCOMPARE(label->text(), QString::fromUtf8("節氣: 冬至 (交節後 0 日 7 小時)"));
  // A new natal chart updates it: 1961-09-30 07:09 Taipei, 寒露 begins
  // 1961-10-08; 秋分 began about 06:42 UT on 09-23, 6 days 16 hours before.
  w.d->SetFields({"X", "Taipei", "1961", "9", "30", "7", "09", "8", "121.31", "25.03"});
  w.d->cmd_chk->click();
  QCOMPARE(label->text(), QString::fromUtf8("節氣: 秋分 (交節後 6 日 16 小時)"));
  // A chart outside 1600..2400 is computed, with the note beside the term.
  auto* note = w.form->statusBar()->findChild<QLabel*>(QStringLiteral("uncheckedYears"));
  QVERIFY(note != nullptr);
  QCOMPARE(note->text(), QString());
  w.d->SetFields({"X", "Roma", "1500", "3", "1", "12", "0", "1", "12.30", "41.54"});
  w.d->cmd_chk->click();
  QCOMPARE(note->text(), QString::fromUtf8("注意：西元 1600 到 2400 年以外的星位未經核對，僅供參考"));
  w.d->SetFields({"X", "Taipei", "2400", "12", "31", "23", "59", "8", "121.31", "25.03"});
  w.d->cmd_chk->click();
  QCOMPARE(note->text(), QString());
}

void PlaceEntryTest::acknowledgementCreditsTheAtlasSources() {
  Dialog w;
  w.form->acknowledge->trigger();
  bool geonames = false, townships = false;
  for (const std::string& line : w.form->ShowHelp()->Image().PrintedLines()) {
    const QString text = QString::fromStdString(line);
    geonames = geonames || text.contains(QStringLiteral("GeoNames"));
    townships = townships || (text.contains(QString::fromUtf8("內政部")) &&
                              text.contains(QString::fromUtf8("政府資料開放授權條款第1版")));
  }
  QVERIFY(geonames);
  QVERIFY(townships);
}

QTEST_MAIN(PlaceEntryTest)
#include "place_entry_test.moc"
