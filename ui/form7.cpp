#include "ui/form7.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "lunation/lunation_chart.h"
#include "lunation/table.h"
#include "ui/form1.h"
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

Form7::Form7(Form1& main) : QWidget(nullptr, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form7"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("朔望表"));
  // The list boxes keep the dialogs' 9 points; the window's own print size (10) has
  // nothing to print on it.
  setFont(MingFont(9));
  setFixedSize(TwipsToPixels(this, 4920), TwipsToPixels(this, 6912, true));

  Text1 = new QLineEdit(QStringLiteral("Text1"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  PlaceTwips(Text1, 120, 120, 4092, 372);
  lune1 = new QListWidget(this);
  lune1->setObjectName(QStringLiteral("lune1"));
  PlaceTwips(lune1, 120, 720, 2652, 5088);
  lune2 = new QListWidget(this);
  lune2->setObjectName(QStringLiteral("lune2"));
  PlaceTwips(lune2, 3000, 720, 1692, 5088);
  Fprint = new QPushButton(QString::fromUtf8("列印"), this);
  Fprint->setObjectName(QStringLiteral("Fprint"));
  PlaceTwips(Fprint, 360, 6120, 972, 372);
  LChart = new QPushButton(QString::fromUtf8("繪圖"), this);
  LChart->setObjectName(QStringLiteral("LChart"));
  PlaceTwips(LChart, 1800, 6120, 972, 372);
  Fcancel = new QPushButton(QString::fromUtf8("結束"), this);
  Fcancel->setObjectName(QStringLiteral("Fcancel"));
  PlaceTwips(Fcancel, 3240, 6120, 972, 372);

  connect(lune1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { lune1_Click(lune1->row(item)); });
  connect(Fprint, &QPushButton::clicked, this, [this] { PrintForm(this, this); });
  connect(LChart, &QPushButton::clicked, this, [this] { LChart_Click(); });
  connect(Fcancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form7::AppendTable(const LunationTable& table) {
  for (std::size_t i = 0; i < table.lune1.size() && i < table.lune2.size(); ++i) {
    lune1->addItem(QString::fromStdString(table.lune1[i]));
    lune2->addItem(QString::fromStdString(table.lune2[i]));
  }
  // The Julian days and phase lines are shown whole where the font is wide.
  const int margin = TwipsToPixels(this, 120);
  WidenToLongestLine(lune1, lune2->x() - margin / 2);
  WidenToLongestLine(lune2, width() - margin / 2);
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
  main_.ShowChartSolarTerm(s.SelectedLunationJD, s.PlanetLon[1]);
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
