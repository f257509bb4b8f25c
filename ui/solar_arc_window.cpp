#include "ui/solar_arc_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "chart/birth_input.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

QPointer<SolarArcDialog>& DialogInstance() {
  static QPointer<SolarArcDialog> form;
  return form;
}

QPointer<SolarArcYearsWindow>& YearsInstance() {
  static QPointer<SolarArcYearsWindow> form;
  return form;
}

QLineEdit* Box(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

std::string Typed(const QLineEdit* e) { return e->text().toStdString(); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

SolarArcDialog::SolarArcDialog(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("SolarArcDialog"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("太陽弧"));
  setFont(MingFont(9));

  Tyear = Box(this, "Tyear");
  Tmonth = Box(this, "Tmonth");
  Tdate = Box(this, "Tdate");
  Thour = Box(this, "Thour");
  Tminute = Box(this, "Tminute");
  Tzone = Box(this, "Tzone");
  Reverse = new QCheckBox(tr("逆向"), this);
  Reverse->setObjectName(QStringLiteral("Reverse"));
  Sure = Button(this, "Sure", tr("確定"));
  FromAge = Box(this, "FromAge");
  ToAge = Box(this, "ToAge");
  FromAge->setText(QStringLiteral("0"));
  ToAge->setText(QStringLiteral("90"));
  Years = Button(this, "Years", tr("年表"));
  Cancel = Button(this, "Cancel", tr("取消"));

  // The present moment as the chart's zone reads it, in that zone.
  const float zone = main.State().BirthZone;
  const LocalMoment now = PresentMomentInZone(zone);
  Tyear->setText(QString::number(now.year));
  Tmonth->setText(QString::number(now.month));
  Tdate->setText(QString::number(now.day));
  Thour->setText(QString::number(now.hour));
  Tminute->setText(QString::number(now.minute));
  Tzone->setText(Q(PlainForm(zone)));

  auto* moment = new QGroupBox(tr("弧星盤的時刻"), this);
  auto* form = new QFormLayout(moment);
  form->addRow(tr("輸入 年"), Tyear);
  form->addRow(tr("輸入 月"), Tmonth);
  form->addRow(tr("輸入 日"), Tdate);
  auto* clock = new QHBoxLayout;
  clock->addWidget(Thour);
  auto* minuteLabel = new QLabel(tr("分"), moment);
  minuteLabel->setBuddy(Tminute);  // a screen reader says the label for the box
  clock->addWidget(minuteLabel);
  clock->addWidget(Tminute);
  form->addRow(tr("輸入 時(24小時)"), clock);
  if (auto* hourLabel = qobject_cast<QLabel*>(form->labelForField(clock))) hourLabel->setBuddy(Thour);
  form->addRow(tr("時區"), Tzone);
  form->addRow(Reverse, Sure);

  auto* span = new QGroupBox(tr("年表: 弧星與本命點的正相位"), this);
  auto* ages = new QFormLayout(span);
  ages->addRow(tr("起始歲數"), FromAge);
  ages->addRow(tr("結束歲數"), ToAge);
  ages->addRow(new QLabel(tr("0 到 120 歲的整數"), span), Years);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(moment);
  layout->addWidget(span);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(Cancel);
  layout->addLayout(bottom);

  connect(Sure, &QPushButton::clicked, this, [this] { Sure_Click(); });
  connect(Years, &QPushButton::clicked, this, [this] { Years_Click(); });
  connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
}

bool SolarArcDialog::Sure_Click() {
  if (std::optional<BirthDataProblem> p = CheckTransitFields(
          Typed(Tyear), Typed(Tmonth), Typed(Tdate), Typed(Thour), Typed(Tminute), Typed(Tzone))) {
    ShowErrorMessage(this, Q(BirthDataMessage(*p)));
    return false;
  }
  TransitRequest req = TransitDialogRequest(Typed(Tyear), Typed(Tmonth), Typed(Tdate), Typed(Thour),
                                            Typed(Tminute), Typed(Tzone), kTechniqueSolarArc,
                                            Reverse->isChecked());
  std::vector<ContactRow> rows;
  main_.ShowMainWindow();
  const PredictStatus st = ComputeTransitChart(main_.State(), req, main_.View(), rows);
  if (!st.ok()) {
    ShowErrorMessage(this, Q(st.message));
    return false;
  }
  main_.RefreshLists();
  // The stepping bar moves the directed chart's moment.
  main_.Document().SetMainView(ChartDocument::TransitTechnique(req), {}, req);
  // The table's 相位表 moves the directed bodies with the arc.
  ShowTransitTableWindow(main_, rows);
  return true;
}

bool SolarArcDialog::Years_Click() {
  if (std::optional<BirthDataProblem> p = CheckSolarArcAges(Typed(FromAge), Typed(ToAge))) {
    ShowErrorMessage(this, Q(BirthDataMessage(*p)));
    return false;
  }
  SolarArcYearsWindow* w = SolarArcYearsWindow::Open(main_);
  return w->ShowYears(Reverse->isChecked(), FromAge->text().toInt(), ToAge->text().toInt());
}

SolarArcDialog* SolarArcDialog::Open(Form1& main) {
  QPointer<SolarArcDialog>& f = DialogInstance();
  if (f.isNull()) f = new SolarArcDialog(main);
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

std::vector<TableRow> SolarArcTableRows(const ChartState& s, const std::vector<SolarArcContact>& rows) {
  std::vector<TableRow> out;
  out.reserve(rows.size());
  for (const SolarArcContact& c : rows) {
    const SolarArcCells x = SolarArcContactCells(s, c);
    out.push_back({{Q(x.date), c.jd},
                   {Q(x.age), c.ageYears},
                   {Q(x.directed), c.p},
                   {Q(x.aspect), c.k},
                   {Q(x.natal), c.q},
                   {Q(x.arc), std::fabs(c.arcDeg)}});
  }
  return out;
}

SolarArcYearsWindow::SolarArcYearsWindow(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("SolarArcYears"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("太陽弧年表"));
  setFont(MingFont(9));
  model_ = new TextTableModel({tr("日期"), tr("歲數"), tr("弧星"), tr("相位"), tr("本命點"), tr("弧")},
                              this);
  table_ = new DataTable(model_, this);
  table_->setObjectName(QStringLiteral("Table"));
  table_->setAccessibleName(tr("太陽弧年表"));
  Fprint = Button(this, "Fprint", tr("列印"));
  Fcancel = Button(this, "Fcancel", tr("結束"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Fprint);
  buttons->addStretch(1);
  buttons->addWidget(Fcancel);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, 7200), TwipsToPixels(this, 7200, true));

  connect(Fprint, &QPushButton::clicked, this, [this] {
    PrintPages(
        this, windowTitle(),
        [this](QPainter& painter, QPagedPaintDevice& device) {
          return PaintTable(painter, device, windowTitle().toStdString(), *table_);
        },
        PageHeading(windowTitle(), main_.State()));
  });
  connect(Fcancel, &QPushButton::clicked, this, &QWidget::close);
}

bool SolarArcYearsWindow::Compute(bool tell) {
  std::vector<SolarArcContact> rows;
  const PredictStatus st = ListSolarArcContacts(main_.State(), converse_, from_, to_, rows);
  if (!st.ok()) {
    if (tell) ShowErrorMessage(this, Q(st.message));
    return false;
  }
  model_->SetRows(SolarArcTableRows(main_.State(), rows));
  table_->FitColumns();
  int w = table_->verticalHeader()->width() + 2 * table_->frameWidth() +
          table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int c = 0; c < model_->columnCount(); ++c) w += table_->columnWidth(c);
  table_->setMinimumWidth(w);
  Bind();
  return true;
}

bool SolarArcYearsWindow::ShowYears(bool converse, int fromAge, int toAge) {
  converse_ = converse;
  from_ = fromAge;
  to_ = toAge;
  if (!Compute(true)) return false;
  show();
  raise();
  return true;
}

void SolarArcYearsWindow::Bind() {
  QString technique = converse_ ? tr("太陽弧 逆向") : tr("太陽弧");
  technique += tr(" %1 至 %2 歲").arg(from_).arg(to_);
  ChartBinding::Bind(this, main_.Document(), tr("太陽弧年表"), main_.Document().Source(technique),
                     [this] { Compute(false); }, {Fprint, Fcancel});
}

SolarArcYearsWindow* SolarArcYearsWindow::Open(Form1& main) {
  QPointer<SolarArcYearsWindow>& f = YearsInstance();
  if (f.isNull()) f = new SolarArcYearsWindow(main);
  return f;
}

SolarArcYearsWindow* SolarArcYearsWindow::Current() { return YearsInstance().data(); }

}  // namespace xh
