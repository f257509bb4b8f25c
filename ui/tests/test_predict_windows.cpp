// The dialogs of the predictive charts and the chart files, driven as the
// user drives them: bad fields refused with the error box and kept, the
// progressed moment in the header, the contact table window, the menu
// entries' options, saving and opening chart files, synastry without the
// birth data dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/canvas_image.h"
#include "ui/form1.h"
#include "ui/form10.h"
#include "ui/form12.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/form6.h"
#include "ui/form9.h"
#include "ui/messages.h"

using namespace xh;

namespace {

void SetNatal1961(ChartState& s) {
  s.BirthYear = FieldValue::Text("1961");
  s.BirthMonth = FieldValue::Text("9");
  s.BirthDay = FieldValue::Text("30");
  s.BirthHour = FieldValue::Text("7");
  s.BirthMinute = FieldValue::Text("09");
  s.BirthZone = 8;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "現在時間";
}

void SelectFile(QListWidget* list, const QString& name) {
  const auto items = list->findItems(name, Qt::MatchExactly);
  QVERIFY(!items.isEmpty());
  list->setCurrentItem(items.first());
  items.first()->setSelected(true);
}

}  // namespace

class PredictWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void transitBadFieldsAreRefusedAndKept();
  void progressionHeaderAndContactTable();
  void returnDialogOptionsAndBadLatitude();
  void harmonicDialog();
  void saveAndOpenChartFile();
  void synastryWithoutTheBirthDialog();
  void openWithoutSelectionAndFailedSave();
  void menuEntriesOpenTheirDialogs();
  void driveDirectoryAndFileListsInStep();

 private:
  std::vector<ShownMessage> messages_;
  ChartState state_;
  std::unique_ptr<Form1> main_;
};

void PredictWindowsTest::init() {
  messages_.clear();
  SetMessageSink([this](const ShownMessage& m) {
    messages_.push_back(m);
    return false;
  });
  state_ = ChartState{};
  SetNatal1961(state_);
  main_ = std::make_unique<Form1>(state_);
  QVERIFY(main_->ComputeNatal().ok);
}

void PredictWindowsTest::cleanup() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != main_.get()) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  main_.reset();
  SetMessageSink({});
}

void PredictWindowsTest::transitBadFieldsAreRefusedAndKept() {
  Form10* f = Form10::Open(*main_, false);
  const ChartState before = state_;
  for (const char* bad : {"", "abc", "19x1"}) {
    messages_.clear();
    f->Tmonth->setText(QString::fromUtf8(bad));
    QVERIFY(!f->Sure_Click());
    QCOMPARE(messages_.size(), size_t{1});
    QCOMPARE(messages_[0].caption, QString::fromUtf8("錯誤訊息!!"));
    QCOMPARE(f->Tmonth->text(), QString::fromUtf8(bad));
    QVERIFY(f->isVisible());
    QCOMPARE(state_.ChartJD, before.ChartJD);
  }
}

void PredictWindowsTest::progressionHeaderAndContactTable() {
  Form10* f = Form10::Open(*main_, true);
  QVERIFY(f->SD->isChecked());
  f->Tyear->setText("1991");
  f->Tmonth->setText("09");
  f->Tdate->setText("30");
  f->Thour->setText("7");
  f->Tminute->setText("9");
  f->Tzone->setText("8");
  f->Reverse->setChecked(true);
  QVERIFY(f->Sure_Click());
  QVERIFY(messages_.empty());
  const auto lines = main_->Image().PrintedLines();
  QVERIFY(lines.size() >= 4);
  QCOMPARE(lines[0], std::string("1961/8/31"));
  QCOMPARE(lines[1], std::string("1:8 < 8 >"));
  QCOMPARE(lines[2], std::string("次限法"));
  Form5* table = Form5::Current();
  QVERIFY(table && table->isVisible());
  const auto rows = table->PrintedLines();
  QVERIFY(rows.size() >= 2);
  QVERIFY(QString::fromStdString(rows[1]).startsWith(QString::fromUtf8("外圈行運星")));
  // 列印 goes to the printer, or where none is set up offers a PDF instead.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    QTest::mouseClick(table->perform5, Qt::LeftButton);
    QVERIFY(!messages_.empty());
    QCOMPARE(messages_.back().caption, QString::fromUtf8("錯誤訊息!!"));
  }
}

void PredictWindowsTest::returnDialogOptionsAndBadLatitude() {
  Form6* f = Form6::Open(*main_, false);
  QVERIFY(f->Solar->isChecked());
  QVERIFY(f->Longitude->currentText().isEmpty());
  QVERIFY(!f->OK_Click());  // the place starts empty
  QCOMPARE(messages_.size(), size_t{1});
  f->Longitude->setEditText("121.31");
  f->Latitude->setEditText("90");
  QVERIFY(!f->OK_Click());
  QCOMPARE(messages_.size(), size_t{2});
  QCOMPARE(f->Latitude->currentText(), QString("90"));
  // 太陰返照 selects the lunar option even when the dialog is open.
  QCOMPARE(Form6::Open(*main_, true), f);
  QVERIFY(f->Lunar->isChecked());
  f->Latitude->setEditText("25.03");
  f->Year->setEditText("2003");
  f->Month->setEditText("10");
  f->Date->setEditText("5");
  QVERIFY(f->OK_Click());
  QVERIFY(f->isVisible());  // stays open for another date or place
  QCOMPARE(main_->Image().PrintedLines().at(2), std::string("太陰返照"));
  QVERIFY(Form5::Current());
}

void PredictWindowsTest::harmonicDialog() {
  Form9* f = Form9::Open(*main_);
  f->Harmonics->setText("abc");
  QVERIFY(!f->OK2_Click());
  QCOMPARE(messages_.size(), size_t{1});
  QVERIFY(f->isVisible());
  f->Harmonics->setText("0");
  QVERIFY(f->OK2_Click());
  QCOMPARE(main_->List1->count(), 11);
}

void PredictWindowsTest::saveAndOpenChartFile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  QCOMPARE(save->Browser()->Path(), QDir(dir.path()).absolutePath());
  save->Text1->setText("chart1");
  QVERIFY(save->Command1_Click());
  QVERIFY(QFile::exists(dir.filePath("chart1")));

  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  SelectFile(open->File1, "chart1");
  QTest::mouseClick(open->File1->viewport(), Qt::LeftButton, {},
                    open->File1->visualItemRect(open->File1->currentItem()).center());
  QCOMPARE(open->Text1->text(), QString("chart1"));
  QVERIFY(open->Command1_Click());
  Form4* birth = main_->BirthDataDialog();
  QVERIFY(birth->isVisible());
  QCOMPARE(birth->minute->currentText(), QString("9"));  // "09" comes back as the number 9
  QCOMPARE(birth->Longi->currentText(), QString("121.31"));
  QCOMPARE(birth->tzone->currentText(), QString("8"));
  QCOMPARE(birth->pname->text(), QString::fromUtf8("現在時間"));
}

void PredictWindowsTest::synastryWithoutTheBirthDialog() {
  QTemporaryDir dir;
  ChartState second = state_;
  second.BirthYear = FieldValue::Text("1975");
  second.BirthMonth = FieldValue::Text("3");
  second.BirthDay = FieldValue::Text("21");
  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  save->Text1->setText("second");
  const ChartState natal = state_;
  state_.BirthYear = second.BirthYear;
  state_.BirthMonth = second.BirthMonth;
  state_.BirthDay = second.BirthDay;
  QVERIFY(save->Command1_Click());
  state_ = natal;

  Form3* open = Form3::Open(*main_, true);
  QVERIFY(open->syna->isChecked());
  open->Browser()->SetPath(dir.path());
  SelectFile(open->File1, "second");
  open->Text1->setText("second");
  QVERIFY(open->Command1_Click());
  QVERIFY(messages_.empty());
  QVERIFY(!main_->BirthDataDialog()->isVisible());
  QCOMPARE(main_->Image().PrintedLines().at(0), std::string(" 1975 / 3 / 21 "));
  QVERIFY(Form5::Current());
  // The birth data are the second chart's; the natal arrays stay.
  QCOMPARE(state_.BirthYear.number, 1975.0);
  QCOMPARE(state_.NatalLon, natal.NatalLon);
  // 開啟命盤 after 合盤 switches the box off again.
  QVERIFY(!Form3::Open(*main_, false)->syna->isChecked());
}

void PredictWindowsTest::openWithoutSelectionAndFailedSave() {
  QTemporaryDir dir;
  Form3* open = Form3::Open(*main_, false);
  open->Browser()->SetPath(dir.path());
  open->Text1->setText("typed but not selected");
  const ChartState before = state_;
  QVERIFY(!open->Command1_Click());
  QCOMPARE(messages_.back().text, QString::fromUtf8("未選擇檔案名稱!!"));
  QCOMPARE(state_.BirthYear.text, before.BirthYear.text);

  Form12* save = Form12::Open(*main_);
  save->Browser()->SetPath(dir.path());
  QVERIFY(!save->Command1_Click());
  QCOMPARE(messages_.back().text, QString::fromUtf8("未輸入檔案名稱!!"));
  save->Text1->setText("gone/chart");  // a directory that does not exist
  QVERIFY(!save->Command1_Click());
  QCOMPARE(messages_.back().caption, QString::fromUtf8("錯誤訊息!!"));
  QVERIFY(messages_.back().text.contains("chart"));
  QVERIFY(save->isVisible());
}

void PredictWindowsTest::menuEntriesOpenTheirDialogs() {
  main_->Transit->trigger();
  QVERIFY(Form10::Open(*main_, false)->Transit->isChecked());
  main_->Second_Direction->trigger();  // selects 次限法 in the open dialog
  QVERIFY(Form10::Open(*main_, false)->SD->isChecked());
  main_->SolarReturn->trigger();
  QVERIFY(Form6::Open(*main_, false)->Solar->isChecked());
  main_->LunarReturn->trigger();
  QVERIFY(Form6::Open(*main_, false)->Lunar->isChecked());
  main_->syna->trigger();
  QVERIFY(Form3::Open(*main_, true)->syna->isChecked());
  main_->Chart->trigger();
  QVERIFY(!Form3::Open(*main_, false)->syna->isChecked());
  for (QAction* a : {main_->SaveChart, main_->Harmonics}) {
    QVERIFY(a->isEnabled());
    a->trigger();
  }
  bool save = false, harmonic = false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    save = save || (qobject_cast<Form12*>(w) && w->isVisible());
    harmonic = harmonic || (qobject_cast<Form9*>(w) && w->isVisible());
  }
  QVERIFY(save);
  QVERIFY(harmonic);
}

void PredictWindowsTest::driveDirectoryAndFileListsInStep() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir("sub"));
  QFile f(dir.filePath("sub/inside"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  Form3* open = Form3::Open(*main_, false);
  QVERIFY(open->Drive1->count() > 0);
  open->Browser()->SetPath(dir.path());
  QCOMPARE(open->Drive1->currentData().toString(), QStorageInfo(dir.path()).rootPath());
  QVERIFY(open->File1->findItems("inside", Qt::MatchExactly).isEmpty());
  const auto subs = open->Dir1->findItems("sub", Qt::MatchEndsWith);
  QVERIFY(!subs.isEmpty());
  emit open->Dir1->itemActivated(subs.first());
  QCOMPARE(open->Browser()->Path(), QDir(dir.filePath("sub")).absolutePath());
  QCOMPARE(open->File1->count(), 1);
  QCOMPARE(open->File1->item(0)->text(), QString("inside"));
  // Choosing another drive shows its root.
  if (open->Drive1->count() > 1) {
    open->Drive1->setCurrentIndex(open->Drive1->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(open->Browser()->Path(),
             QDir(open->Drive1->currentData().toString()).absolutePath());
  }
}

QTEST_MAIN(PredictWindowsTest)
#include "test_predict_windows.moc"
