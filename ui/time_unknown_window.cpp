/*
 * Shows what can be said of a birth day whose hour is unknown, using a copy of the main window's
 * chart set to noon or to sunrise. Open and the binding's callback both run FollowChart first,
 * which sets the Sunrise box from the chart, and then Compute, which reads that box. Compute casts
 * the chart for the chosen minute, gathers the facts of the whole day, and replaces the rows only
 * when both steps succeed. Printing and saving as PDF paint the table as it then stands.
 */
#include "ui/time_unknown_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

#include "chart/field_value.h"
#include "chart/natal.h"
#include "predict/unknown_time.h"
#include "ui/chart_document.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

// Holds the single window of this type. It turns null when the window is destroyed on closing, and
// Open then creates another.
QPointer<TimeUnknownWindow>& Instance() {
  static QPointer<TimeUnknownWindow> w;
  return w;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TimeUnknownWindow::TimeUnknownWindow(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("TimeUnknown"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("時辰不詳"));
  setFont(MingFont(9));
  model_ = new TextTableModel({tr("項目"), tr("內容")}, this);
  Table = new DataTable(model_, this);
  Table->setObjectName(QStringLiteral("Table"));
  Table->setAccessibleName(tr("時辰不詳"));
  Table->setFont(MingFont(10));
  PrintButton = new QPushButton(tr("列印"), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  PdfButton = new QPushButton(tr("存成 PDF 檔"), this);
  PdfButton->setObjectName(QStringLiteral("PdfButton"));
  CloseButton = new QPushButton(tr("結束"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  Sunrise = new QCheckBox(tr("以日出計 (太陽度數東昇之時)"), this);
  Sunrise->setObjectName(QStringLiteral("Sunrise"));
  // The signal toggled also fires when code changes the box, not only on a click; FollowChart has
  // to block it for that reason.
  connect(Sunrise, &QCheckBox::toggled, this, [this] { Compute(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Sunrise);
  layout->addWidget(Table, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PrintButton);
  buttons->addWidget(PdfButton);
  buttons->addStretch(1);
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, 7200), TwipsToPixels(this, 9000, true));
  connect(PrintButton, &QPushButton::clicked, this, [this] {
    PrintPages(
        this, windowTitle(),
        [this](QPainter& painter, QPagedPaintDevice& device) {
          return PaintTable(painter, device, windowTitle().toStdString(), *Table);
        },
        PageHeading(windowTitle(), main_.State()));
  });
  connect(PdfButton, &QPushButton::clicked, this, [this] {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("存成 PDF 檔"), dir + QLatin1Char('/') + tr("時辰不詳.pdf"), tr("PDF 檔 (*.pdf)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty() && !SavePdf(path)) ShowErrorMessage(this, tr("無法寫入檔案「%1」。").arg(path));
  });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// On failure it returns before SetRows and Bind, so the previous rows and their binding remain.
// With tell false the failure is silent.
bool TimeUnknownWindow::Compute(bool tell) {
  // The chart of the day's noon on a copy: the main window's stays as it is.
  ChartState noon = main_.State();
  // Minutes since midnight, 720 for noon.
  int minutes = 12 * 60;
  if (Sunrise->isChecked()) {
    const double m = SunriseMinutes(noon.Options, static_cast<int>(ValSingle(noon.BirthYear)),
                                    static_cast<int>(ValSingle(noon.BirthMonth)),
                                    static_cast<int>(ValSingle(noon.BirthDay)), noon.BirthZone,
                                    ValSingle(noon.BirthLong), ValSingle(noon.BirthLat));
    // A result that is not finite, or that lies at or beyond the next midnight (24 * 60 = 1440),
    // counts as no sunrise on this day.
    if (!std::isfinite(m) || m >= 1440) {
      if (tell) ShowErrorMessage(this, tr("這一天在出生地太陽不升起, 無法以日出計。"));
      return false;
    }
    // The fraction is dropped, not rounded: 372.8 becomes 372, which is split below into hour 6
    // and minute 12.
    minutes = static_cast<int>(m);
  }
  noon.BirthHour = FieldValue::Text(std::to_string(minutes / 60));
  noon.BirthMinute = FieldValue::Text(std::to_string(minutes % 60));
  // Cleared so that the copy does not keep the seconds of the chart it was taken from.
  noon.BirthSecond = FieldValue();
  NatalTexts texts;
  // Must come before the rows are built, since they take the planet texts from this same copy.
  EphemerisStatus st = ComputeNatalChart(noon, texts);
  UnknownTimeDay day;
  // Runs only if the chart succeeded, so st keeps the first failure and one exit below reports
  // either. It is given the date, zone and place but no hour, so the choice of noon or sunrise
  // does not enter into it.
  if (st.ok)
    st = ComputeUnknownTimeDay(noon.Options, static_cast<int>(ValSingle(noon.BirthYear)),
                               static_cast<int>(ValSingle(noon.BirthMonth)),
                               static_cast<int>(ValSingle(noon.BirthDay)), noon.BirthZone,
                               ValSingle(noon.BirthLong), ValSingle(noon.BirthLat), day);
  if (!st.ok) {
    if (tell) ShowErrorMessage(this, Q(st.message));
    return false;
  }
  std::vector<TableRow> rows;
  int order = 0;
  // Several rows share one label, such as 相位. The running number as sort key keeps them in the
  // sequence in which they were added.
  const auto add = [&](const QString& what, const std::string& text) {
    rows.push_back({{what, order++}, {Q(text), {}}});
  };
  // The minute is padded to two digits and the hour is not: 365 minutes read 日出 6:05.
  const QString at =
      Sunrise->isChecked()
          ? tr("日出 %1:%2 位置").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'))
          : tr("正午位置");
  // The planet texts are used from index 1 to 11; index 0 is not shown.
  for (std::size_t i = 1; i <= 11; ++i) add(at, noon.NatalPlanetText[i]);
  add(tr("太陰一日"), day.moonRange);
  for (const std::string& a : day.aspects) add(tr("相位"), a);
  for (const std::string& a : day.ascendant) add(tr("上升 (當地時間)"), a);
  model_->SetRows(std::move(rows));
  Table->FitColumns();
  ChartBinding::Bind(this, main_.Document(), tr("時辰不詳"),
                     main_.Document().Source(Sunrise->isChecked() ? tr("時辰不詳 (以日出計)")
                                                                  : tr("時辰不詳 (以正午計)")),
                     [this] {
                       // The box must follow the new chart before Compute reads it; in the other
                       // order the rows would show the previous choice.
                       FollowChart();
                       Compute(false);
                     },
                     {PrintButton, PdfButton, CloseButton});
  return true;
}

// Leaves the box alone for a chart with a known time, otherwise ticks it for sunrise and clears it
// for noon. It computes nothing itself, so callers run Compute afterwards.
void TimeUnknownWindow::FollowChart() {
  const TimeUnknown at = main_.State().BirthTimeUnknown;
  if (at == TimeUnknown::Known) return;
  // Without the blocker setChecked would start a Compute of its own, with message boxes, just
  // before the caller's.
  const QSignalBlocker block(Sunrise);
  Sunrise->setChecked(at == TimeUnknown::Sunrise);
}

bool TimeUnknownWindow::SavePdf(const QString& path) {
  return SavePagesPdf(
      path, windowTitle(),
      [this](QPainter& painter, QPagedPaintDevice& device) {
        return PaintTable(painter, device, windowTitle().toStdString(), *Table);
      },
      nullptr, PageHeading(windowTitle(), main_.State()));
}

// The window opens even if Compute fails; a new one then has an empty table, a reused one its
// earlier rows.
TimeUnknownWindow* TimeUnknownWindow::Open(Form1& main) {
  QPointer<TimeUnknownWindow>& w = Instance();
  if (w.isNull()) w = new TimeUnknownWindow(main);
  w->FollowChart();
  w->Compute();
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace xh
