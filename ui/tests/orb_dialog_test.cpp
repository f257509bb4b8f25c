// 容許度設定 driven through the real windows: 預設 cannot be edited; a copy
// edited and applied is stored, remembered and followed by the aspect list
// and the 相位表 window; renames and deletions reach the folder only on
// 確定, and 取消 leaves it as it was.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <cstdio>
#include <filesystem>

#include "chart/aspects.h"
#include "chart/orbs.h"
#include "chart/tests/birth_1961.h"
#include "ui/aspect_grid_window.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/orb_dialog.h"
#include "ui/tests/window_test_support.h"

using namespace xh;

namespace {

constexpr BodyClass kClasses[] = {BodyClass::Luminary, BodyClass::Personal, BodyClass::Outer,
                                  BodyClass::Point};

QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QStringList Q(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << QString::fromStdString(l);
  return out;
}

}  // namespace

class OrbDialogTest : public QObject, protected testing::MainWindowFixture {
  Q_OBJECT
 private slots:
  void init() {
    std::filesystem::remove_all(OrbProfileFolder());
    QVERIFY(StartMainWindow(testing::Birth1961()));
  }
  void cleanup() { CloseMainWindow(); }
  void copyEditedAndAppliedIsFollowedAndRemembered();
  void renameAndDeleteOnlyOnOk();
  void aRememberedProfileThatDoesNotReadIsNamed();

 private:
  OrbDialog* OpenDialog() {
    main_->findChild<QAction*>(QStringLiteral("OrbSettings"))->trigger();
    OrbDialog* d = nullptr;
    for (OrbDialog* x : main_->findChildren<OrbDialog*>())
      if (x->isVisible()) d = x;
    return d;
  }
};

void OrbDialogTest::copyEditedAndAppliedIsFollowedAndRemembered() {
  const QStringList before = Items(main_->List3);
  main_->findChild<QAction*>(QStringLiteral("AspectGrid"))->trigger();
  AspectGridWindow* grid = AspectGridWindow::Current();
  QVERIFY(grid);

  OrbDialog* d = OpenDialog();
  QVERIFY(d);
  QCOMPARE(d->Profiles->currentText(), QStringLiteral("預設"));
  QCOMPARE(d->Cell(0, 1, BodyClass::Luminary)->value(), 9.0);
  QCOMPARE(d->Cell(1, 3, BodyClass::Outer)->value(), 1.5);  // the contact table's 拱
  QVERIFY(d->Cell(0, 1, BodyClass::Luminary)->isReadOnly());
  QVERIFY(!d->RenameButton->isEnabled() && !d->DeleteButton->isEnabled());

  d->askName = [](const QString&, const QString&) { return QStringLiteral("寬鬆"); };
  QTest::mouseClick(d->CopyButton, Qt::LeftButton);
  QCOMPARE(d->Profiles->currentText(), QStringLiteral("寬鬆"));
  QVERIFY(!d->Cell(0, 1, BodyClass::Outer)->isReadOnly());
  for (BodyClass c : kClasses) d->Cell(0, 1, c)->setValue(12);  // 會 within a chart: 12°
  d->ContactsFollow->setChecked(true);
  QTest::mouseClick(d->OkButton, Qt::LeftButton);
  QVERIFY(messages_.empty());

  QCOMPARE(state_.Orbs.name, std::string("寬鬆"));
  QVERIFY(state_.ContactsFollowOrbs);
  QCOMPARE(state_.Orbs.chart.Of(1, BodyClass::Outer, BodyClass::Outer), 12.0);
  QVERIFY(std::filesystem::exists(OrbProfileFolder() / std::filesystem::path(u8"寬鬆.txt")));
  // The aspect list opens with the profile's aspects, more than before
  // (金星 會 天王 9度 4分 among them); the grid window follows with the same.
  const QStringList aspects = Q(ListAspects(state_.NatalLon, state_.Orbs.chart));
  QVERIFY(aspects.size() > Q(ListAspects(state_.NatalLon)).size());
  QCOMPARE(Items(main_->List3).mid(0, aspects.size()), aspects);
  QVERIFY(Items(main_->List3).contains(QStringLiteral("金星 會  天王 9度 4分  誤差 9度 4分")));
  QVERIFY(!before.contains(QStringLiteral("金星 會  天王 9度 4分  誤差 9度 4分")));
  QCOMPARE(grid->Grid().cells.size(), static_cast<std::size_t>(aspects.size()));
  // and its title says whose orbs.
  bool named = false;
  for (const std::string& line : grid->Surface()->Image().PrintedLines())
    named = named || QString::fromStdString(line).contains(QStringLiteral("容許度: 寬鬆"));
  QVERIFY(named);

  // Remembered: the next start takes it, and the dialog opens on it.
  ChartState next;
  QCOMPARE(LoadOrbChoice(next), QString());
  QCOMPARE(next.Orbs, state_.Orbs);
  QVERIFY(next.ContactsFollowOrbs);
  d = OpenDialog();
  QCOMPARE(d->Profiles->currentText(), QStringLiteral("寬鬆"));
  QCOMPARE(d->Cell(0, 1, BodyClass::Personal)->value(), 12.0);
  QVERIFY(d->ContactsFollow->isChecked());

  // Back to 預設: the program's list, line for line.
  d->Profiles->setCurrentIndex(0);
  QTest::mouseClick(d->OkButton, Qt::LeftButton);
  QCOMPARE(Items(main_->List3), before);
}

// A remembered profile whose file no longer reads (edited by hand, or
// removed) starts with 預設 and says so: it was replaced without a word.
void OrbDialogTest::aRememberedProfileThatDoesNotReadIsNamed() {
  OrbDialog* d = OpenDialog();
  d->askName = [](const QString&, const QString&) { return QStringLiteral("寬鬆"); };
  QTest::mouseClick(d->CopyButton, Qt::LeftButton);
  QTest::mouseClick(d->OkButton, Qt::LeftButton);
  QCOMPARE(state_.Orbs.name, std::string("寬鬆"));
  const std::filesystem::path file = OrbProfileFolder() / std::filesystem::path(u8"寬鬆.txt");
  for (const char* text : {"name = 寬鬆\nchart.trine = 99\n", ""}) {
    if (*text != 0) {
      FILE* f = std::fopen(file.c_str(), "w");
      QVERIFY(f);
      std::fputs(text, f);
      std::fclose(f);
    } else {
      std::filesystem::remove(file);
    }
    ChartState next;
    const QString problem = LoadOrbChoice(next);
    QVERIFY2(problem.contains(QStringLiteral("寬鬆")) && problem.contains(QStringLiteral("預設")),
             qPrintable(problem));
    QCOMPARE(next.Orbs, DefaultOrbProfile());
  }
}

void OrbDialogTest::renameAndDeleteOnlyOnOk() {
  namespace fs = std::filesystem;
  const fs::path folder = OrbProfileFolder();
  std::string error;
  for (const char* name : {"甲", "乙"}) {
    OrbProfile p = DefaultOrbProfile();
    p.name = name;
    QVERIFY(SaveOrbProfile(folder, p, error));
  }
  const auto file = [&](const char* name) {
    return fs::exists(folder /
                      fs::path(std::u8string(reinterpret_cast<const char8_t*>(name)) + u8".txt"));
  };
  SetMessageSink([this](const ShownMessage& m) {
    messages_.push_back(m);
    return true;  // 是 to the deletion
  });

  OrbDialog* d = OpenDialog();
  QCOMPARE(d->Profiles->count(), 3);
  // Names it cannot take are refused with a message.
  QString answer = QStringLiteral("預設");
  d->askName = [&answer](const QString&, const QString&) { return answer; };
  QTest::mouseClick(d->NewButton, Qt::LeftButton);
  answer = QStringLiteral("乙");
  QTest::mouseClick(d->NewButton, Qt::LeftButton);
  QCOMPARE(messages_.size(), std::size_t{2});
  QCOMPARE(d->Profiles->count(), 3);

  d->Profiles->setCurrentIndex(d->Profiles->findText(QStringLiteral("甲")));
  answer = QStringLiteral("丙");
  QTest::mouseClick(d->RenameButton, Qt::LeftButton);
  d->Profiles->setCurrentIndex(d->Profiles->findText(QStringLiteral("乙")));
  QTest::mouseClick(d->DeleteButton, Qt::LeftButton);
  QCOMPARE(d->Profiles->currentText(), QStringLiteral("預設"));
  QVERIFY(file("甲") && file("乙"));  // nothing written yet
  QTest::mouseClick(d->CancelButton, Qt::LeftButton);
  QVERIFY(file("甲") && file("乙") && !file("丙"));

  d = OpenDialog();
  d->askName = [&answer](const QString&, const QString&) { return answer; };
  d->Profiles->setCurrentIndex(d->Profiles->findText(QStringLiteral("甲")));
  QTest::mouseClick(d->RenameButton, Qt::LeftButton);
  d->Profiles->setCurrentIndex(d->Profiles->findText(QStringLiteral("乙")));
  QTest::mouseClick(d->DeleteButton, Qt::LeftButton);
  QTest::mouseClick(d->OkButton, Qt::LeftButton);
  QVERIFY(!file("甲") && !file("乙") && file("丙"));
  QCOMPARE(state_.Orbs, DefaultOrbProfile());
}

QTEST_MAIN(OrbDialogTest)
#include "orb_dialog_test.moc"
