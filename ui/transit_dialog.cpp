#include "ui/transit_dialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "predict/transit.h"
#include "chart/birth_input.h"
#include "ui/main_window.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

namespace {

QPointer<Form10>& Instance() {
  static QPointer<Form10> form;
  return form;
}

QLineEdit* Box(QWidget* parent, const char* name, double left, double top, double width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  PlaceTwips(e, left, top, width, 372);
  return e;
}

// A caption of field (its buddy: a screen reader says the caption for it).
void Caption(QWidget* parent, QWidget* field, const QString& text, double left, double top,
             double width) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(field);
  PlaceTwips(l, left, top, width, 372);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

std::string Typed(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

Form10::Form10(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form10"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("推運 — 輸入 年月日時"));
  setFont(MingFont(9));
  setFixedSize(TwipsToPixels(this, 4896), TwipsToPixels(this, 5472, true));

  Transit = new QRadioButton(tr("流年星法 "), this);
  Transit->setObjectName(QStringLiteral("Transit"));
  PlaceTwips(Transit, 600, 240, 1300, 372);
  Transit->setChecked(true);
  SD = new QRadioButton(tr("次限法"), this);
  SD->setObjectName(QStringLiteral("SD"));
  PlaceTwips(SD, 2520, 240, 1100, 372);
  Tertiary = new QRadioButton(tr("三限法"), this);
  Tertiary->setObjectName(QStringLiteral("Tertiary"));
  PlaceTwips(Tertiary, 600, 600, 1300, 300);
  Reverse = new QCheckBox(tr("逆向"), this);
  Reverse->setObjectName(QStringLiteral("Reverse"));
  PlaceTwips(Reverse, 2520, 600, 900, 300);

  Tyear = Box(this, "Tyear", 2040, 1200, 1212);
  Caption(this, Tyear, tr("輸入 年"), 600, 1200, 1400);
  Tmonth = Box(this, "Tmonth", 2040, 1800, 1212);
  Caption(this, Tmonth, tr("輸入 月"), 600, 1800, 1400);
  Tdate = Box(this, "Tdate", 2040, 2400, 1212);
  Caption(this, Tdate, tr("輸入 日"), 600, 2400, 1400);
  Thour = Box(this, "Thour", 1800, 3000, 972);
  Caption(this, Thour, tr("輸入 時(24小時)"), 120, 3000, 1660);
  Tminute = Box(this, "Tminute", 3000, 3000, 972);
  Caption(this, Tminute, tr("分"), 4020, 3000, 400);
  Tzone = Box(this, "Tzone", 2280, 3720, 732);
  Caption(this, Tzone, tr("時區"), 1500, 3720, 700);

  // The present local date and time, without leading zeros.
  // Now, as the clock of the chart's zone reads it (whatever the
  // computer's zone), in that zone.
  const float zone = main.State().BirthZone;
  const LocalMoment now = PresentMomentInZone(zone);
  Tyear->setText(QString::number(now.year));
  Tmonth->setText(QString::number(now.month));
  Tdate->setText(QString::number(now.day));
  Thour->setText(QString::number(now.hour));
  Tminute->setText(QString::number(now.minute));
  Tzone->setText(QString::fromStdString(PlainForm(zone)));

  Sure = new QPushButton(tr("確定"), this);
  Sure->setObjectName(QStringLiteral("Sure"));
  PlaceTwips(Sure, 1320, 4440, 972, 492);
  Cancel = new QPushButton(tr("取消"), this);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  PlaceTwips(Cancel, 3120, 4440, 852, 492);
  connect(Sure, &QPushButton::clicked, this, [this] { Sure_Click(); });
  connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
}

bool Form10::Sure_Click() {
  if (std::optional<BirthDataProblem> p = CheckTransitFields(
          Typed(Tyear), Typed(Tmonth), Typed(Tdate), Typed(Thour), Typed(Tminute), Typed(Tzone))) {
    ShowErrorMessage(this, QString::fromStdString(BirthDataMessage(*p)));
    return false;
  }
  TransitRequest req = TransitDialogRequest(Typed(Tyear), Typed(Tmonth), Typed(Tdate), Typed(Thour),
                                            Typed(Tminute), Typed(Tzone),
                                            SD->isChecked()         ? kTechniqueProgression
                                            : Tertiary->isChecked() ? kTechniqueTertiary
                                                                    : kTechniqueTransit,
                                            Reverse->isChecked());
  // The boxes show the typed numbers in their plain form ("09" becomes "9").
  Tyear->setText(QString::fromStdString(req.year.text));
  Tmonth->setText(QString::fromStdString(req.month.text));
  Tdate->setText(QString::fromStdString(req.day.text));
  Thour->setText(QString::fromStdString(req.hour.text));
  Tminute->setText(QString::fromStdString(req.minute.text));

  std::vector<ContactRow> rows;
  main_.ShowMainWindow();
  const TransitRequest typed = req;
  const PredictStatus st = ComputeTransitChart(main_.State(), req, main_.View(), rows);
  if (!st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  main_.RefreshLists();
  // A progression writes the progressed moment back into the boxes.
  Tyear->setText(QString::fromStdString(FieldPlainText(req.year)));
  Tmonth->setText(QString::fromStdString(FieldPlainText(req.month)));
  Tdate->setText(QString::fromStdString(FieldPlainText(req.day)));
  Thour->setText(QString::fromStdString(FieldPlainText(req.hour)));
  Tminute->setText(QString::fromStdString(FieldPlainText(req.minute)));
  main_.Document().SetMainView(ChartDocument::TransitTechnique(typed), {}, typed);
  ShowTransitTableWindow(main_, rows);
  close();
  return true;
}

Form10* Form10::Open(Form1& main, bool progression) {
  return Open(main, progression ? kTechniqueProgression : kTechniqueTransit);
}

Form10* Form10::Open(Form1& main, int technique) {
  QPointer<Form10>& f = Instance();
  if (f.isNull()) f = new Form10(main);
  f->show();
  f->raise();
  f->activateWindow();
  if (technique == kTechniqueProgression) f->SD->setChecked(true);
  if (technique == kTechniqueTertiary) f->Tertiary->setChecked(true);
  return f;
}

}  // namespace xh
