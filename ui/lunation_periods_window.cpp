#include "ui/lunation_periods_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "lunation/selection.h"
#include "predict/lunation_periods.h"
#include "ui/main_window.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

QPointer<Form2>& Instance() {
  static QPointer<Form2> form;
  return form;
}

QListWidget* List(QWidget* parent, const char* name) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return l;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFixedSize(TwipsToPixels(parent, 972), TwipsToPixels(parent, 372, true));
  return b;
}

std::vector<std::string> Texts(const QListWidget* list) {
  std::vector<std::string> out;
  for (int r = 0; r < list->count(); ++r) out.push_back(list->item(r)->text().toStdString());
  return out;
}

}  // namespace

Form2::Form2(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("大運法"));
  // The list boxes keep the dialogs' 9 points; the window's own print size (10) has
  // nothing to print on it.
  setFont(MingFont(9));

  // Resizable: the three lists (one table) take the room and scroll
  // together, the buttons stay below them.
  List1 = List(this, "List1");
  List2 = List(this, "List2");
  List3 = List(this, "List3");
  ScrollTogether({List1, List2, List3});
  List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Fprint = Button(this, "Fprint", tr("列印"));
  angle = Button(this, "angle", tr("交角"));
  Fcancel = Button(this, "Fcancel", tr("結束"));
  // At its first size the controls stand where they always have (twips).
  const auto x = [this](double twips) { return TwipsToPixels(this, twips); };
  const auto y = [this](double twips) { return TwipsToPixels(this, twips, true); };
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(x(240), y(240), x(6564 - 4680 - 1572), y(5556 - 4680 - 372));
  auto* lists = new QHBoxLayout;
  lists->setSpacing(0);
  lists->addWidget(List1, 2052);
  lists->addSpacing(x(2520 - 240 - 2052));
  lists->addWidget(List2, 2052);
  lists->addSpacing(x(4680 - 2520 - 2052));
  lists->addWidget(List3, 1572);
  layout->addLayout(lists, 1);
  layout->addSpacing(y(4680 - 240 - 4188));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  buttons->addSpacing(x(960 - 240));
  buttons->addWidget(Fprint);
  buttons->addSpacing(x(2640 - 960 - 972));
  buttons->addWidget(angle);
  buttons->addSpacing(x(4680 - 2640 - 972));
  buttons->addWidget(Fcancel);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, 6564), TwipsToPixels(this, 5556, true));

  connect(List1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
  connect(Fprint, &QPushButton::clicked, this, [this] {
    PrintPages(this, windowTitle(), [this](QPainter& painter, QPagedPaintDevice& device) {
      return PaintColumns(painter, device, windowTitle().toStdString(),
                          {Texts(List1), Texts(List2), Texts(List3)});
    });
  });
  connect(angle, &QPushButton::clicked, this, [this] { angle_Click(); });
  connect(Fcancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form2::AppendPeriods(const ProgressedLunations& p) {
  for (std::size_t i = 0; i < p.List1.size(); ++i) {
    List1->addItem(QString::fromStdString(p.List1[i]));
    List2->addItem(QString::fromStdString(p.List2[i]));
    List3->addItem(QString::fromStdString(p.List3[i]));
  }
  // The lines and Julian days are shown whole: the lists grow to their
  // longest lines and the window with them.
  for (QListWidget* l : {List1, List2, List3}) l->setMinimumWidth(LongestLineWidth(l));
  resize(size().expandedTo(minimumSizeHint()));
}

void Form2::List1_Click(int i) {
  if (i < 0 || i >= List1->count() || i >= List2->count() || i >= List3->count()) return;
  List1->setCurrentRow(i);
  List2->setCurrentRow(i);
  List3->setCurrentRow(i);
  std::vector<std::string> jdTexts;
  jdTexts.reserve(static_cast<std::size_t>(List3->count()));
  for (int r = 0; r < List3->count(); ++r) jdTexts.push_back(List3->item(r)->text().toStdString());
  SelectLunationLine(main_.State(), jdTexts, i);
  mustChoose_ = false;
}

bool Form2::angle_Click() {
  // Periods computed again for another chart: a line of the new list must
  // be chosen, or the old chart's moment would be tabled against the new.
  if (mustChoose_ && List1->currentRow() < 0) {
    ShowErrorMessage(this, QString::fromUtf8(kChooseLunationLineFirst));
    return false;
  }
  std::vector<ContactRow> rows;
  const PredictStatus st = ShowSelectedPeriodTransits(main_.State(), rows);
  if (!st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  const QListWidgetItem* line = List1->currentItem();
  ShowTransitTableWindow(
      main_, rows,
      main_.Document().Source(tr("大運法 %1").arg(line != nullptr ? line->text().trimmed() : QString())));
  return true;
}

bool Form2::Recompute() {
  ProgressedLunations p;
  const PredictStatus st = ComputeProgressedLunations(main_.State(), p);
  if (!st.ok()) return false;  // the binding greys the window
  for (QListWidget* l : {List1, List2, List3}) l->clear();
  mustChoose_ = true;
  AppendPeriods(p);
  Bind();
  return true;
}

void Form2::Bind() {
  ChartBinding::Bind(this, main_.Document(), tr("大運法"), main_.Document().Source(QString()),
                     [this] { Recompute(); }, {Fprint, Fcancel});
}

Form2* Form2::ShowPeriods(Form1& main) {
  ProgressedLunations p;
  const PredictStatus st = ComputeProgressedLunations(main.State(), p);
  if (!st.ok()) {
    ShowErrorMessage(&main, QString::fromStdString(st.message));
    return nullptr;
  }
  QPointer<Form2>& f = Instance();
  if (f.isNull()) f = new Form2(main);
  f->AppendPeriods(p);
  f->Bind();
  f->show();
  f->raise();
  return f;
}

Form2* Form2::Current() { return Instance().data(); }

}  // namespace xh
