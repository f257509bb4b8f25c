#include "ui/lunation_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "lunation/eclipses.h"
#include "predict/lunation_periods.h"
#include "chart/birth_input.h"
#include "ui/chart_document.h"
#include "ui/main_window.h"
#include "ui/lunation_table_window.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

namespace {

QPointer<Form11>& Instance() {
  static QPointer<Form11> form;
  return form;
}

// A text box at its twips; its label on the left (or, for the minutes, on
// the right), vertically centred on the box.
QLineEdit* Field(QWidget* parent, const char* name, const QString& label, double left, double top,
                 double width, bool labelRight = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  PlaceTwips(e, left, top, width, 372);
  auto* l = new QLabel(label, parent);
  l->setBuddy(e);  // a screen reader says the label for the box
  l->adjustSize();
  const QRect box = e->geometry();
  const int gap = TwipsToPixels(parent, 60);
  const int x = labelRight ? box.right() + gap : box.left() - gap - l->width();
  l->move(x, box.top() + (box.height() - l->height()) / 2);
  return e;
}

std::string Typed(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

Form11::Form11(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form11"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("朔望計算 — 輸入 年月日時"));
  setFont(MingFont(9));
  setFixedSize(TwipsToPixels(this, 4896), TwipsToPixels(this, 5340, true));

  Tyear = Field(this, "Tyear", tr("輸入 年"), 2040, 720, 1212);
  Tmonth = Field(this, "Tmonth", tr("輸入 月"), 2040, 1200, 1212);
  Tdate = Field(this, "Tdate", tr("輸入 日"), 2040, 1680, 1212);
  Thour = Field(this, "Thour", tr("輸入 時(24小時)"), 1800, 2280, 972);
  Tminute = Field(this, "Tminute", tr("分"), 3000, 2280, 972, true);
  Tzone = Field(this, "Tzone", tr("時區"), 2160, 3000, 732);
  Llong = Field(this, "Llong", tr("經度"), 1920, 3480, 1212);
  Llat = Field(this, "Llat", tr("緯度"), 1920, 4080, 1212);
  // The start is now, as the clock of the chart's zone reads it; the
  // place starts empty.
  const ChartState& s = main.State();
  const LocalMoment now = PresentMomentInZone(s.BirthZone);
  Tyear->setText(QString::number(now.year));
  Tmonth->setText(QString::number(now.month));
  Tdate->setText(QString::number(now.day));
  Thour->setText(QString::number(now.hour));
  Tminute->setText(QString::number(now.minute));
  Tzone->setText(QString::fromStdString(PlainForm(s.BirthZone)));

  Eclipses = new QCheckBox(tr("標出日食、月食"), this);
  Eclipses->setObjectName(QStringLiteral("Eclipses"));
  PlaceTwips(Eclipses, 840, 180, 3600, 372);

  Sure = new QPushButton(tr("確定"), this);
  Sure->setObjectName(QStringLiteral("Sure"));
  PlaceTwips(Sure, 840, 4680, 972, 492);
  Cancel = new QPushButton(tr("取消"), this);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  PlaceTwips(Cancel, 3120, 4680, 852, 492);
  connect(Sure, &QPushButton::clicked, this, [this] { Sure_Click(); });
  connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
}

bool Form11::Sure_Click() {
  const LunationFields f{Typed(Tyear),   Typed(Tmonth), Typed(Tdate), Typed(Thour),
                         Typed(Tminute), Typed(Tzone),  Typed(Llong), Typed(Llat)};
  if (std::optional<BirthDataProblem> p = CheckLunationFields(f)) {
    ShowErrorMessage(this, QString::fromStdString(BirthDataMessage(*p)));
    return false;
  }
  LunationTable table;
  const PredictStatus st = StartLunationTable(main_.State(), f, table);
  if (!st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  if (Eclipses->isChecked()) {
    std::vector<std::string> marks;
    const EphemerisStatus es = EclipseMarks(table, marks);
    if (!es.ok) {
      ShowErrorMessage(this, QString::fromStdString(es.message));
      return false;
    }
    for (std::size_t i = 0; i < marks.size(); ++i) table.lune1[i] += marks[i];
  }
  Form7* t = Form7::Open(main_);
  t->AppendTable(table);
  // The table names its start and place; no person's chart enters it.
  ResultSource source = main_.Document().Source(
      tr("%1 %2 經度 %3 緯度 %4")
          .arg(ChartDocument::MomentText(f.year, f.month, f.day, f.hour, f.minute),
               ChartDocument::ZoneText(f.zone), Llong->text(), Llat->text()));
  source.personal = false;
  ChartBinding::Bind(t, main_.Document(), tr("朔望表"), source);
  close();
  return true;
}

Form11* Form11::Open(Form1& main) {
  QPointer<Form11>& f = Instance();
  if (f.isNull()) f = new Form11(main);
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

}  // namespace xh
