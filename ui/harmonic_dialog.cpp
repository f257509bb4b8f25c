#include "ui/harmonic_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "predict/harmonic.h"
#include "chart/birth_input.h"
#include "ui/chart_document.h"
#include "ui/main_window.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

namespace {

QPointer<Form9>& Instance() {
  static QPointer<Form9> form;
  return form;
}

}  // namespace

Form9::Form9(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form9"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("數律圖"));
  setFont(MingFont(9));
  setFixedSize(TwipsToPixels(this, 3744), TwipsToPixels(this, 2496, true));

  Label1 = new QLabel(tr("請輸入數率圖號碼"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  PlaceTwips(Label1, 240, 360, 1692, 252);
  Label2 = new QLabel(QString::fromUtf8("4, 5 , 7, 9, 11, 13,"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  PlaceTwips(Label2, 360, 960, 1452, 372);
  // The suggested numbers run past 1452 twips in a Ming font whose Latin
  // letters are all half the width of a Chinese one: the label grows towards
  // the number box (2160 twips) so that "13," is not cut off.
  Label2->resize(std::max(Label2->width(), Label2->sizeHint().width()), Label2->height());
  Harmonics = new QLineEdit(this);
  Harmonics->setObjectName(QStringLiteral("Harmonics"));
  PlaceTwips(Harmonics, 2160, 840, 852, 372);
  Label1->setBuddy(Harmonics);  // a screen reader says the request for the box
  OK2 = new QPushButton(tr("確定"), this);
  OK2->setObjectName(QStringLiteral("OK2"));
  PlaceTwips(OK2, 600, 1560, 852, 492);
  Cancel = new QPushButton(tr("取消"), this);
  Cancel->setObjectName(QStringLiteral("Cancel"));
  PlaceTwips(Cancel, 2160, 1560, 852, 492);
  connect(OK2, &QPushButton::clicked, this, [this] { OK2_Click(); });
  connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
}

bool Form9::OK2_Click() {
  const std::string text = Harmonics->text().toStdString();
  if (std::optional<BirthDataProblem> p = CheckHarmonicField(text)) {
    ShowErrorMessage(this, QString::fromStdString(BirthDataMessage(*p)));
    return false;
  }
  main_.ShowMainWindow();
  const PredictStatus st = ComputeHarmonicChart(main_.State(), ValSingle(FieldValue::Text(text)),
                                                main_.View());
  if (!st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  main_.RefreshLists();
  main_.Document().SetMainView([n = Harmonics->text().trimmed()] { return tr("數律圖 %1").arg(n); });
  close();
  return true;
}

Form9* Form9::Open(Form1& main) {
  QPointer<Form9>& f = Instance();
  if (f.isNull()) f = new Form9(main);
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

}  // namespace xh
