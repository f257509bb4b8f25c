#include "ui/form2.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "lunation/selection.h"
#include "predict/lunation_periods.h"
#include "ui/form1.h"
#include "ui/form5.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

QPointer<Form2>& Instance() {
  static QPointer<Form2> form;
  return form;
}

QListWidget* List(QWidget* parent, const char* name, double left) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  PlaceTwips(l, left, 240, left == 4680 ? 1572 : 2052, 4188);
  return l;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, double left) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  PlaceTwips(b, left, 4680, 972, 372);
  return b;
}

}  // namespace

Form2::Form2(Form1& main) : QWidget(nullptr, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("大運法"));
  // The list boxes keep the dialogs' 9 points; the window's own print size (10) has
  // nothing to print on it.
  setFont(MingFont(9));
  setFixedSize(TwipsToPixels(this, 6564), TwipsToPixels(this, 5556, true));

  List1 = List(this, "List1", 240);
  List2 = List(this, "List2", 2520);
  List3 = List(this, "List3", 4680);
  Fprint = Button(this, "Fprint", "列印", 960);
  angle = Button(this, "angle", "交角", 2640);
  Fcancel = Button(this, "Fcancel", "結束", 4680);

  connect(List1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
  connect(Fprint, &QPushButton::clicked, this, [this] { PrintForm(this, this); });
  connect(angle, &QPushButton::clicked, this, [this] { angle_Click(); });
  connect(Fcancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form2::AppendPeriods(const ProgressedLunations& p) {
  for (std::size_t i = 0; i < p.List1.size(); ++i) {
    List1->addItem(QString::fromStdString(p.List1[i]));
    List2->addItem(QString::fromStdString(p.List2[i]));
    List3->addItem(QString::fromStdString(p.List3[i]));
  }
  // The lines and Julian days are shown whole where the font is wide.
  const int margin = TwipsToPixels(this, 120);
  WidenToLongestLine(List1, List2->x() - margin / 2);
  WidenToLongestLine(List2, List3->x() - margin / 2);
  WidenToLongestLine(List3, width() - margin);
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
}

bool Form2::angle_Click() {
  std::vector<ContactRow> rows;
  const PredictStatus st = ShowSelectedPeriodTransits(main_.State(), rows);
  if (!st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  ShowTransitTableWindow(rows);
  return true;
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
  f->show();
  f->raise();
  return f;
}

Form2* Form2::Current() { return Instance().data(); }

}  // namespace xh
