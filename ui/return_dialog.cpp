#include "ui/return_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "predict/return.h"
#include "chart/birth_input.h"
#include "ui/chart_document.h"
#include "ui/main_window.h"
#include "ui/contact_table_window.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

namespace {

QPointer<Form6>& Instance() {
  static QPointer<Form6> form;
  return form;
}

QComboBox* FreeText(QWidget* parent, const char* name, double left, double top, double width) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  PlaceTwips(c, left, top, width, 276);
  return c;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, double top) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  PlaceTwips(l, 240, top, 2100, 276);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

std::string Typed(const QComboBox* c) { return c->currentText().toStdString(); }

}  // namespace

Form6::Form6(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form6"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("返照圖"));
  setFont(MingFont(9));
  setFixedSize(TwipsToPixels(this, 5268), TwipsToPixels(this, 6048, true));

  Solar = new QRadioButton(tr("太陽返照"), this);
  Solar->setObjectName(QStringLiteral("Solar"));
  PlaceTwips(Solar, 600, 480, 1400, 300);
  Solar->setChecked(true);
  Lunar = new QRadioButton(tr("太陰返照"), this);
  Lunar->setObjectName(QStringLiteral("Lunar"));
  PlaceTwips(Lunar, 3600, 360, 1400, 372);
  Sidereal = new QCheckBox(tr("消歲差"), this);
  Sidereal->setObjectName(QStringLiteral("Sidereal"));
  PlaceTwips(Sidereal, 2160, 840, 1100, 372);

  Year = FreeText(this, "Year", 2400, 1560, 972);
  // Each box is its caption's buddy: a screen reader says the caption.
  Y1 = Caption(this, "Y1", tr("輸入 年(2001)"), 1560);
  Y1->setBuddy(Year);
  Month = FreeText(this, "Month", 2400, 2160, 972);
  M1 = Caption(this, "M1", tr("輸入 月(12)"), 2160);
  M1->setBuddy(Month);
  Date = FreeText(this, "Date", 2400, 2880, 972);
  D1 = Caption(this, "D1", tr("輸入 日期(31)"), 2880);
  D1->setBuddy(Date);
  Longitude = FreeText(this, "Longitude", 2400, 3720, 1212);
  L1 = Caption(this, "L1", tr("經度(121.31)"), 3720);
  L1->setBuddy(Longitude);
  Latitude = FreeText(this, "Latitude", 2400, 4320, 1212);
  L2 = Caption(this, "L2", tr("緯度(25.03)"), 4320);
  L2->setBuddy(Latitude);

  // Today as the chart's zone reads the date, without leading zeros; the
  // place starts empty.
  const LocalMoment today = PresentMomentInZone(main.State().BirthZone);
  Year->setEditText(QString::number(today.year));
  Month->setEditText(QString::number(today.month));
  Date->setEditText(QString::number(today.day));

  OK = new QPushButton(tr("確定"), this);
  OK->setObjectName(QStringLiteral("OK"));
  PlaceTwips(OK, 1200, 5040, 852, 492);
  Clear = new QPushButton(tr("取消"), this);
  Clear->setObjectName(QStringLiteral("Clear"));
  PlaceTwips(Clear, 3360, 5040, 852, 492);
  connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Clear, &QPushButton::clicked, this, &QWidget::close);
}

bool Form6::OK_Click() {
  if (std::optional<BirthDataProblem> p = CheckReturnFields(Typed(Year), Typed(Month), Typed(Date),
                                                            Typed(Longitude), Typed(Latitude))) {
    ShowErrorMessage(this, QString::fromStdString(BirthDataMessage(*p)));
    return false;
  }
  ChartState& s = main_.State();
  // The return moment is found from the natal Sun's (or Moon's) exact
  // place, which a chart without its birth time does not have.
  if (s.BirthTimeUnknown != TimeUnknown::Known) {
    ShowErrorMessage(this, tr("返照圖需要出生時間, 時辰不詳的命盤無法計算。"));
    return false;
  }
  const ChartState before = s;
  SetReturnFields(s, Typed(Year), Typed(Month), Typed(Date), Typed(Longitude), Typed(Latitude));
  const int solar = Solar->isChecked() ? 1 : 0;
  std::vector<ContactRow> rows;
  main_.ShowMainWindow();
  const PredictStatus st = ComputeReturnChart(s, solar, Sidereal->isChecked(), main_.View(), rows);
  if (!st.ok()) {
    s = before;  // a return not found leaves the dialog's values as they were
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  main_.RefreshLists();
  // 太陽返照 2027/1/3 經度 121.31 緯度 25.03 消歲差
  // Named again in the language chosen later (展示 > 語言).
  const QStringList values = {Year->currentText(), Month->currentText(), Date->currentText(),
                              Longitude->currentText(), Latitude->currentText()};
  const bool sidereal = Sidereal->isChecked();
  main_.Document().SetMainView([solar, values, sidereal] {
    QString technique =
        (solar == 1 ? tr("太陽返照") : tr("太陰返照")) +
        tr(" %1/%2/%3 經度 %4 緯度 %5").arg(values[0], values[1], values[2], values[3], values[4]);
    if (sidereal) technique += tr(" 消歲差");
    return technique;
  });
  ShowTransitTableWindow(main_, rows);
  return true;
}

Form6* Form6::Open(Form1& main, bool lunar) {
  QPointer<Form6>& f = Instance();
  if (f.isNull()) f = new Form6(main);
  f->show();
  f->raise();
  f->activateWindow();
  if (lunar) f->Lunar->setChecked(true);
  return f;
}

}  // namespace xh
