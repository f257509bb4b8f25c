/*
 * Lists the profections or the firdaria of the main window's chart as table rows and prints them
 * or saves them as PDF. Open finds or creates the window of the wanted kind and runs Compute,
 * which turns the chart into periods, the periods into rows, and ends in Bind. Bind registers a
 * callback that runs Compute again without message boxes when the chart changes. Printing and
 * saving paint the table as it stands, under the window title and the text of Note, so Note must
 * describe the rows shown.
 */
#include "ui/time_lords_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "predict/time_lords.h"
#include "ui/chart_document.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

// One slot for each kind, so both windows can be open at once. The QPointer turns null when its
// window is destroyed, which is how Open knows that it must create a new one.
QPointer<TimeLordsWindow>& Instance(TimeLordsWindow::Kind k) {
  static QPointer<TimeLordsWindow> w[2];
  return w[k == TimeLordsWindow::Kind::Profections ? 0 : 1];
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Highest age accepted, itself included: 150 passes and 151 is refused.
constexpr int kMaxAge = 150;

}  // namespace

// The kind is fixed for the life of the window and decides the columns. Age and ListButton are
// created for profections alone and stay null for firdaria, so code that uses them must test the
// kind first.
TimeLordsWindow::TimeLordsWindow(Form1& main, Kind kind)
    : QWidget(&main, Qt::Window), main_(main), kind_(kind) {
  setObjectName(kind == Kind::Profections ? QStringLiteral("Profections") : QStringLiteral("Firdaria"));
  // Closing destroys the window and so clears its slot in Instance.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(BaseTitle());
  setFont(MingFont(9));
  QStringList headings;
  if (kind == Kind::Profections)
    headings = {tr("歲數"), tr("起始日"), tr("星座"), tr("宮主星"), tr("宮位")};
  else headings = {tr("主星"), tr("次主星"), tr("起始日"), tr("結束日")};
  model_ = new TextTableModel(headings, this);
  Table = new DataTable(model_, this);
  Table->setObjectName(QStringLiteral("Table"));
  Table->setAccessibleName(BaseTitle());
  Table->setFont(MingFont(10));
  Note = new QLabel(this);
  Note->setObjectName(QStringLiteral("Note"));
  PrintButton = new QPushButton(tr("列印"), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  PdfButton = new QPushButton(tr("存成 PDF 檔"), this);
  PdfButton->setObjectName(QStringLiteral("PdfButton"));
  CloseButton = new QPushButton(tr("結束"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));

  auto* layout = new QVBoxLayout(this);
  if (kind == Kind::Profections) {
    Age = new QLineEdit(this);
    Age->setObjectName(QStringLiteral("Age"));
    Age->setFixedWidth(Age->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    ListButton = new QPushButton(tr("列出"), this);
    ListButton->setObjectName(QStringLiteral("ListButton"));
    auto* top = new QHBoxLayout;
    auto* ageLabel = new QLabel(tr("歲數 (空白: 0 到 99 歲逐年; 填入: 該歲逐月)"), this);
    ageLabel->setBuddy(Age);  // a screen reader says the label for the box
    top->addWidget(ageLabel);
    top->addWidget(Age);
    top->addWidget(ListButton);
    top->addStretch(1);
    layout->addLayout(top);
    connect(ListButton, &QPushButton::clicked, this, [this] { Compute(); });
    connect(Age, &QLineEdit::returnPressed, this, [this] { Compute(); });
  }
  layout->addWidget(Note);
  layout->addWidget(Table, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PrintButton);
  buttons->addWidget(PdfButton);
  buttons->addStretch(1);
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, 7200), TwipsToPixels(this, 8400, true));

  // Title and note are read when the pages are painted, not here, so a printout carries the text
  // of the list then shown.
  const auto paint = [this](QPainter& painter, QPagedPaintDevice& device) {
    return PaintTable(painter, device,
                      (windowTitle() + QStringLiteral("  ") + Note->text()).toStdString(), *Table);
  };
  connect(PrintButton, &QPushButton::clicked, this, [this, paint] {
    PrintPages(this, windowTitle(), paint, PageHeading(windowTitle(), main_.State()));
  });
  connect(PdfButton, &QPushButton::clicked, this, [this] {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("存成 PDF 檔"), dir + QLatin1Char('/') + BaseTitle() + QStringLiteral(".pdf"),
        tr("PDF 檔 (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
    // An empty path means that the dialog was cancelled, which is no error.
    if (!path.isEmpty() && !SavePdf(path)) ShowErrorMessage(this, tr("無法寫入檔案「%1」。").arg(path));
  });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

QString TimeLordsWindow::BaseTitle() const {
  return kind_ == Kind::Profections ? tr("小限") : tr("法達");
}

// With tell false the same checks run but no message box opens, as the recomputation after a chart
// change needs. An unknown birth time empties the list, while an unusable age returns before rows,
// note or shownAge_ are touched.
bool TimeLordsWindow::Compute(bool tell) {
  const TimeLordsChart c = TimeLordsOf(main_.State());
  std::vector<TableRow> rows;
  // Profections count from the Ascendant, firdaria follow a birth by day or
  // by night: neither without the birth time.
  if (main_.State().BirthTimeUnknown != TimeUnknown::Known) {
    const QString why = kind_ == Kind::Profections
                            ? tr("小限需要出生時間 (從上升星座起算), 時辰不詳的命盤無法列出。")
                            : tr("法達需要出生時間 (分日生夜生), 時辰不詳的命盤無法列出。");
    // The reason also stays in the note, where it can be read when tell is false. Bind still runs,
    // so that a later chart with a known time fills the list.
    Note->setText(why);
    model_->SetRows({});
    Bind();
    if (tell) ShowErrorMessage(this, why);
    return false;
  }
  if (kind_ == Kind::Profections) {
    // Age 0 is a valid year, so -1 stands for an empty box. Typing 0 lists the months of the first
    // year of life.
    int age = -1;
    const QString typed = Age->text().trimmed();
    if (!typed.isEmpty()) {
      bool ok = false;
      age = typed.toInt(&ok);
      if (!ok || age < 0 || age > kMaxAge) {
        if (tell) ShowErrorMessage(this, tr("歲數須為 0 到 %1 的整數, 或留空。").arg(kMaxAge));
        return false;
      }
    }
    const bool months = age >= 0;
    const std::vector<ProfectionPeriod> list = months ? MonthlyProfections(c.ascDeg, c.birth, age)
                                                      : AnnualProfections(c.ascDeg, c.birth, 0, 99);
    for (const ProfectionPeriod& p : list) {
      // In the monthly list p.age counts months from 0, so a value of 0 reads 第 1 月; in the yearly
      // list it is shown unchanged as 0 歲.
      const QString head = months ? tr("第 %1 月").arg(p.age + 1) : tr("%1 歲").arg(p.age);
      // The second value of a cell is its sort key. Sorted as text, 第 10 宮 would come before 第 2
      // 宮; the house number avoids that.
      rows.push_back({{head, p.age},
                      {Q(IsoDate(p.start)), {}},
                      {Q(SignName(p.sign)), p.sign},
                      {Q(LordName(p.lord)), p.lord},
                      {tr("第 %1 宮").arg(p.house), p.house}});
    }
    // Set only after the age has passed the checks, because Bind names the listed year from it and
    // not from the box.
    shownAge_ = age;
    Note->setText(months ? tr("%1 歲的逐月小限").arg(age) : tr("0 到 99 歲的逐年小限"));
  } else {
    const bool day = IsDayBirth(c.sunDeg, c.ascDeg);
    // One running number covers main periods and sub-periods, so sorting by the first column
    // restores their sequence. If the first period has seven sub-periods, it takes 0, they take 1
    // to 7, and the next main period takes 8.
    int order = 0;
    for (const FirdariaPeriod& p : Firdaria(day, c.birth)) {
      rows.push_back({{Q(LordName(p.lord)), order++},
                      {QString(), {}},
                      {Q(IsoDate(p.start)), {}},
                      {Q(IsoDate(p.end)), {}}});
      for (const FirdariaPeriod& s : p.sub)
        rows.push_back({{Q(LordName(p.lord)), order++},
                        {Q(LordName(s.lord)), s.lord},
                        {Q(IsoDate(s.start)), {}},
                        {Q(IsoDate(s.end)), {}}});
    }
    Note->setText(day ? tr("日生 (太陽在地平線上)") : tr("夜生 (太陽在地平線下)"));
  }
  model_->SetRows(std::move(rows));
  Table->FitColumns();
  Bind();
  return true;
}

// Names the technique for the binding, with the age added when months are listed: a shownAge_ of
// 30 gives 小限 30 歲逐月.
void TimeLordsWindow::Bind() {
  QString technique = BaseTitle();
  if (kind_ == Kind::Profections && shownAge_ >= 0) technique += tr(" %1 歲逐月").arg(shownAge_);
  std::vector<QWidget*> keep = {PrintButton, PdfButton, CloseButton};
  ChartBinding::Bind(
      this, main_.Document(), BaseTitle(), main_.Document().Source(technique),
      [this] { Compute(false); }, keep);
}

bool TimeLordsWindow::SavePdf(const QString& path) {
  return SavePagesPdf(
      path, windowTitle(),
      [this](QPainter& painter, QPagedPaintDevice& device) {
        return PaintTable(painter, device,
                          (windowTitle() + QStringLiteral("  ") + Note->text()).toStdString(), *Table);
      },
      nullptr, PageHeading(windowTitle(), main_.State()));
}

// The result of Compute is ignored on purpose of display: the window opens even when the chart has
// no birth time, with the reason in its note.
TimeLordsWindow* TimeLordsWindow::Open(Form1& main, Kind kind) {
  QPointer<TimeLordsWindow>& w = Instance(kind);
  if (w.isNull()) w = new TimeLordsWindow(main, kind);
  w->Compute();
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace xh
