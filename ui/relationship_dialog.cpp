#include "ui/relationship_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "chart/birth_input.h"
#include "ui/chart_library_window.h"
#include "ui/contact_table_window.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/open_chart_dialog.h"

namespace xh {

namespace {

QPointer<RelationshipDialog>& Instance() {
  static QPointer<RelationshipDialog> form;
  return form;
}

// The second chart of the last 合盤 drawn in each main window.
std::optional<ChartIdentity>& LastSecond() {
  static std::optional<ChartIdentity> second;
  return second;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QRadioButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

RelationshipDialog::RelationshipDialog(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("RelationshipDialog"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("關係盤"));
  setFont(MingFont(9));

  auto* kinds = new QGroupBox(tr("星盤"), this);
  Composite = Radio(kinds, "Composite", tr("組合盤 (兩盤各星的中點)"));
  Davison = Radio(kinds, "Davison", tr("時空盤 (時間與地點的中點)"));
  Marks = Radio(kinds, "Marks", tr("馬盤 (第一人與時空盤的中點)"));
  Composite->setChecked(true);
  auto* k = new QVBoxLayout(kinds);
  for (QRadioButton* b : {Composite, Davison, Marks}) k->addWidget(b);

  auto* shown = new QGroupBox(tr("畫法"), this);
  Alone = Radio(shown, "Alone", tr("單獨一盤"));
  AgainstFirst = Radio(shown, "AgainstFirst", tr("畫在第一人 (本命盤) 外圈"));
  AgainstSecond = Radio(shown, "AgainstSecond", tr("畫在第二人外圈"));
  Alone->setChecked(true);
  auto* s = new QVBoxLayout(shown);
  for (QRadioButton* b : {Alone, AgainstFirst, AgainstSecond}) s->addWidget(b);

  SecondLine = new QLabel(this);
  SecondLine->setObjectName(QStringLiteral("SecondLine"));
  SecondLine->setWordWrap(true);
  FromFile = Button(this, "FromFile", tr("由命盤檔選第二張命盤"));
  FromLibrary = Button(this, "FromLibrary", tr("由命盤資料庫選第二張命盤"));
  Sure = Button(this, "Sure", tr("確定"));
  Cancel = Button(this, "Cancel", tr("取消"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(kinds);
  layout->addWidget(shown);
  layout->addWidget(SecondLine);
  auto* choose = new QHBoxLayout;
  choose->addWidget(FromFile);
  choose->addWidget(FromLibrary);
  layout->addLayout(choose);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(Sure);
  bottom->addWidget(Cancel);
  layout->addLayout(bottom);

  second_ = LastSecond();
  ShowSecond();
  // A 合盤 drawn while the dialog is open gives it its second chart.
  connect(&main.Document(), &ChartDocument::MainViewChanged, this, [this] {
    if (main_.Document().MainView().second) SetSecond(*main_.Document().MainView().second);
  });
  connect(FromFile, &QPushButton::clicked, this, [this] { Form3::Open(main_, true); });
  connect(FromLibrary, &QPushButton::clicked, this,
          [this] { ChartLibraryWindow::Open(main_)->ForSynastry(); });
  connect(Sure, &QPushButton::clicked, this, [this] { Sure_Click(); });
  connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
}

void RelationshipDialog::SetSecond(const ChartIdentity& second) {
  second_ = second;
  ShowSecond();
}

void RelationshipDialog::ShowSecond() {
  SecondLine->setText(
      second_ ? tr("第一張: %1\n第二張: %2").arg(main_.Document().Natal().Text(), second_->Text())
              : tr("尚未選擇第二張命盤: 請以下面的按鈕或〈合盤〉選擇。"));
}

bool RelationshipDialog::Sure_Click() {
  if (!second_) {
    ShowErrorMessage(this, tr("尚未選擇第二張命盤: 請以下面的按鈕或〈合盤〉選擇。"));
    return false;
  }
  ChartState second = main_.State();
  if (std::optional<BirthDataProblem> p = StoreBirthFields(second, second_->fields)) {
    ShowErrorMessage(this, tr("第二張命盤:\n") + QString::fromStdString(BirthDataMessage(*p)));
    return false;
  }
  const RelationshipKind kind = Davison->isChecked() ? RelationshipKind::Davison
                                : Marks->isChecked() ? RelationshipKind::Marks
                                                     : RelationshipKind::Composite;
  RelationshipChart r;
  if (const PredictStatus st = ComputeRelationshipChart(kind, main_.State(), second, r); !st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  // Named again in the language chosen later (展示 > 語言).
  const auto name = [kind] {
    return kind == RelationshipKind::Davison ? tr("時空盤")
           : kind == RelationshipKind::Marks ? tr("馬盤")
                                             : tr("組合盤");
  };
  main_.ShowMainWindow();
  if (Alone->isChecked()) {
    DrawRelationshipChart(r, main_.View());
    main_.RefreshLists();
    main_.Document().SetMainView(ChartDocument::TechniqueName(name), *second_);
    return true;
  }
  ChartState person = AgainstFirst->isChecked() ? main_.State() : second;
  std::vector<ContactRow> rows;
  if (const PredictStatus st = DrawRelationshipAgainst(r, person, main_.View(), rows); !st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  // The first person's chart is the natal one: its current positions are
  // the relationship chart's, as after a synastry.
  if (AgainstFirst->isChecked()) main_.State() = person;
  main_.RefreshLists();
  const bool againstFirst = AgainstFirst->isChecked();
  main_.Document().SetMainView(ChartDocument::TechniqueName([name, againstFirst] {
                                 return name() + (againstFirst ? tr(" 對第一人") : tr(" 對第二人"));
                               }),
                               *second_);
  Form5* table = ShowTransitTableWindow(main_, rows, main_.Document().MainView(), person);
  // The aspect grid marks applying and separating by the bodies' own
  // motion, which a chart of midpoints does not have.
  if (table != nullptr) table->gridButton->setEnabled(false);
  return true;
}

RelationshipDialog* RelationshipDialog::Open(Form1& main) {
  QPointer<RelationshipDialog>& f = Instance();
  if (f.isNull()) f = new RelationshipDialog(main);
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

RelationshipDialog* RelationshipDialog::Current() { return Instance().data(); }

void WatchRelationshipSecond(Form1& main) {
  QObject::connect(&main.Document(), &ChartDocument::MainViewChanged, &main, [&main] {
    if (main.Document().MainView().second) LastSecond() = *main.Document().MainView().second;
  });
}

}  // namespace xh
