#include "ui/lunation_table_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "lunation/lunation_chart.h"
#include "lunation/table.h"
#include "ui/chart_document.h"
#include "ui/main_window.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

QPointer<Form7>& Instance() {
  static QPointer<Form7> form;
  return form;
}

std::vector<std::string> Texts(const QListWidget* list) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list->count()));
  for (int r = 0; r < list->count(); ++r) out.push_back(list->item(r)->text().toStdString());
  return out;
}

}  // namespace

Form7::Form7(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form7"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("朔望表"));
  // The list boxes keep the dialogs' 9 points; the window's own print size (10) has
  // nothing to print on it.
  setFont(MingFont(9));

  // Resizable: the lists take the room, the buttons stay below them.
  Text1 = new QLineEdit(QStringLiteral("Text1"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  lune1 = new QListWidget(this);
  lune1->setObjectName(QStringLiteral("lune1"));
  lune2 = new QListWidget(this);
  lune2->setObjectName(QStringLiteral("lune2"));
  // What a screen reader says for them: the line of the chosen phase, the
  // phases with their moments, and their Julian days.
  Text1->setAccessibleName(tr("所選的朔望"));
  lune1->setAccessibleName(tr("朔望表"));
  lune2->setAccessibleName(tr("儒略日"));
  for (QListWidget* l : {lune1, lune2}) l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One table in two lists: the lines of both stay side by side.
  ScrollTogether({lune1, lune2});
  lune1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Fprint = new QPushButton(tr("列印"), this);
  Fprint->setObjectName(QStringLiteral("Fprint"));
  LChart = new QPushButton(tr("繪圖"), this);
  LChart->setObjectName(QStringLiteral("LChart"));
  Fcancel = new QPushButton(tr("結束"), this);
  Fcancel->setObjectName(QStringLiteral("Fcancel"));
  // At its first size the controls stand where they always have (twips).
  const auto x = [this](double twips) { return TwipsToPixels(this, twips); };
  const auto y = [this](double twips) { return TwipsToPixels(this, twips, true); };
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(x(120), y(120), x(120), y(6912 - 6120 - 372));
  Text1->setFixedHeight(y(372));
  layout->addWidget(Text1);
  layout->addSpacing(y(720 - 120 - 372));
  auto* lists = new QHBoxLayout;
  lists->setSpacing(x(3000 - 120 - 2652));
  lists->addWidget(lune1, 2652);
  lists->addWidget(lune2, 1692);
  layout->addLayout(lists, 1);
  layout->addSpacing(y(6120 - 720 - 5088));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  buttons->addSpacing(x(360 - 120));
  for (QPushButton* b : {Fprint, LChart, Fcancel}) {
    b->setFixedSize(x(972), y(372));
    buttons->addWidget(b);
    if (b != Fcancel) buttons->addSpacing(x(1800 - 360 - 972));
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, 4920), TwipsToPixels(this, 6912, true));

  connect(lune1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { lune1_Click(lune1->row(item)); });
  connect(Fprint, &QPushButton::clicked, this, [this] {
    PrintPages(this, windowTitle(), [this](QPainter& painter, QPagedPaintDevice& device) {
      return PaintColumns(painter, device, windowTitle().toStdString(), {Texts(lune1), Texts(lune2)});
    });
  });
  connect(LChart, &QPushButton::clicked, this, [this] { LChart_Click(); });
  connect(Fcancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form7::AppendTable(const LunationTable& table) {
  for (std::size_t i = 0; i < table.lune1.size() && i < table.lune2.size(); ++i) {
    lune1->addItem(QString::fromStdString(LunationLineText(table.lune1[i])));
    lune2->addItem(QString::fromStdString(table.lune2[i]));
  }
  // The Julian days and phase lines are shown whole: the lists grow to
  // their longest lines and the window with them.
  lune1->setMinimumWidth(LongestLineWidth(lune1));
  lune2->setMinimumWidth(LongestLineWidth(lune2));
  resize(size().expandedTo(minimumSizeHint()));
}

void Form7::lune1_Click(int i) {
  if (i < 0 || i >= lune1->count() || i >= lune2->count()) return;
  lune1->setCurrentRow(i);
  lune2->setCurrentRow(i);
  Text1->setText(lune1->item(i)->text() + lune2->item(i)->text());
  SelectLunationLine(main_.State(), Texts(lune2), i);
}

bool Form7::LChart_Click() {
  ChartState& s = main_.State();
  if (s.SelectedLunationJD == 0) {
    ShowErrorMessage(this, QString::fromUtf8(kChooseLunationLineFirst));
    return false;
  }
  main_.ShowMainWindow();
  const EphemerisStatus st = ComputeLunationChart(s, s.SelectedLunationJD, main_.View());
  if (!st.ok) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  main_.RefreshLists();
  main_.ShowChartSolarTerm(s.SelectedLunationJD);
  main_.Document().SetMainView([t = Text1->text().simplified()] { return tr("朔望圖 %1").arg(t); }, {},
                               {}, false);
  return true;
}

Form7* Form7::Open(Form1& main) {
  QPointer<Form7>& f = Instance();
  if (f.isNull()) f = new Form7(main);
  f->show();
  f->raise();
  return f;
}

Form7* Form7::Current() { return Instance().data(); }

}  // namespace xh
