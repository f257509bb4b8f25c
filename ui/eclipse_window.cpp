#include "ui/eclipse_window.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

#include "core/numtext.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/print_form.h"

namespace xh {

namespace {

QPointer<EclipseWindow>& Instance() {
  static QPointer<EclipseWindow> w;
  return w;
}

// A whole number typed in a year box, or a value no span accepts.
double TypedYear(const QLineEdit* e) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  return ok ? v : NAN;
}

}  // namespace

EclipseWindow::EclipseWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("EclipseWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("日月食表"));
  setFont(MingFont(9));

  FromYear = new QLineEdit(this);
  FromYear->setObjectName(QStringLiteral("FromYear"));
  ToYear = new QLineEdit(this);
  ToYear->setObjectName(QStringLiteral("ToYear"));
  const QString year = QString::number(QDate::currentDate().year());
  FromYear->setText(year);
  ToYear->setText(year);
  for (QLineEdit* e : {FromYear, ToYear})
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 16);
  ListButton = new QPushButton(tr("列出"), this);
  ListButton->setObjectName(QStringLiteral("ListButton"));
  PrintButton = new QPushButton(tr("列印"), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  PdfButton = new QPushButton(tr("存成 PDF 檔"), this);
  PdfButton->setObjectName(QStringLiteral("PdfButton"));
  CloseButton = new QPushButton(tr("結束"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));

  model_ = new TextTableModel({tr("種類"), tr("食甚 (格林威治時間)"), tr("儒略日")}, this);
  Table = new DataTable(model_, this);
  Table->setObjectName(QStringLiteral("Table"));
  Table->setAccessibleName(tr("日月食表"));
  Table->setFont(MingFont(10));

  auto* span = new QHBoxLayout;
  // Each box is its label's buddy: a screen reader says the label.
  auto* fromLabel = new QLabel(tr("起始年"), this);
  fromLabel->setBuddy(FromYear);
  span->addWidget(fromLabel);
  span->addWidget(FromYear);
  span->addSpacing(12);
  auto* toLabel = new QLabel(tr("結束年"), this);
  toLabel->setBuddy(ToYear);
  span->addWidget(toLabel);
  span->addWidget(ToYear);
  span->addSpacing(12);
  span->addWidget(ListButton);
  span->addStretch(1);
  auto* note = new QLabel(tr("西元 %1 到 %2 年, 一次最多 %3 年")
                              .arg(kEarliestEclipseYear)
                              .arg(kLatestEclipseYear)
                              .arg(kMaxEclipseYears),
                          this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PrintButton);
  buttons->addWidget(PdfButton);
  buttons->addStretch(1);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(span);
  layout->addWidget(note);
  layout->addWidget(Table, 1);
  layout->addLayout(buttons);
  resize(TwipsToPixels(this, 7200), TwipsToPixels(this, 7200, true));

  connect(ListButton, &QPushButton::clicked, this, [this] { List(); });
  connect(FromYear, &QLineEdit::returnPressed, this, [this] { List(); });
  connect(ToYear, &QLineEdit::returnPressed, this, [this] { List(); });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(PrintButton, &QPushButton::clicked, this, [this] {
    PrintPages(this, windowTitle(), [this](QPainter& painter, QPagedPaintDevice& device) {
      return PaintTable(painter, device, PageHeading().toStdString(), *Table);
    });
  });
  connect(PdfButton, &QPushButton::clicked, this, [this] {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("存成 PDF 檔"), dir + QLatin1Char('/') + tr("日月食表.pdf"), tr("PDF 檔 (*.pdf)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty() && !SavePdf(path)) ShowErrorMessage(this, tr("無法寫入檔案「%1」。").arg(path));
  });
}

QString EclipseWindow::PageHeading() const {
  return tr("日月食表 %1 至 %2 年 (格林威治時間)").arg(from_).arg(to_);
}

bool EclipseWindow::List() {
  const double from = TypedYear(FromYear), to = TypedYear(ToYear);
  if (const std::string problem = EclipseYearsProblem(from, to); !problem.empty()) {
    ShowErrorMessage(this, tr("起始年與結束年須為西元 %1 到 %2 年之間的整數, 結束年不早於起始年, "
                              "一次最多 %3 年。")
                               .arg(kEarliestEclipseYear)
                               .arg(kLatestEclipseYear)
                               .arg(kMaxEclipseYears));
    return false;
  }
  // A year at a time, under a progress dialog that shows after a moment: a
  // span of centuries takes seconds. The rows change only once every year
  // is listed; 取消 leaves them as they were.
  const int first = static_cast<int>(from), last = static_cast<int>(to);
  QProgressDialog progress(tr("計算日月食…"), tr("取消"), 0, last - first + 1, this);
  progress.setWindowTitle(tr("日月食表"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  std::vector<EclipseEntry> list;
  for (int year = first; year <= last; ++year) {
    progress.setValue(year - first);
    QCoreApplication::processEvents();
    if (progress.wasCanceled()) return false;
    std::vector<EclipseEntry> part;
    const EphemerisStatus st = ListEclipseYears(year, year, part);
    if (!st.ok) {
      progress.cancel();
      ShowErrorMessage(this, QString::fromStdString(st.message));
      return false;
    }
    list.insert(list.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  progress.setValue(last - first + 1);
  entries_ = std::move(list);
  from_ = static_cast<int>(from);
  to_ = static_cast<int>(to);
  std::vector<TableRow> rows;
  rows.reserve(entries_.size());
  for (const EclipseEntry& e : entries_) {
    const std::string name = EclipseKindName(e.eclipse.kind);
    const std::string moment = e.line.substr(name.size());
    rows.push_back({{QString::fromStdString(name), static_cast<int>(e.eclipse.kind)},
                    {QString::fromStdString(moment).trimmed(), e.eclipse.jdUt},
                    {QString::fromStdString(PlainForm(std::nearbyint(e.eclipse.jdUt * 1e5) / 1e5)),
                     e.eclipse.jdUt}});
  }
  model_->SetRows(std::move(rows));
  Table->FitColumns();
  return true;
}

bool EclipseWindow::SavePdf(const QString& path) {
  return SavePagesPdf(
      path, windowTitle(),
      [this](QPainter& painter, QPagedPaintDevice& device) {
        return PaintTable(painter, device, PageHeading().toStdString(), *Table);
      },
      nullptr, PageHeading());
}

EclipseWindow* EclipseWindow::Open(Form1& main) {
  QPointer<EclipseWindow>& w = Instance();
  if (w.isNull()) {
    w = new EclipseWindow(&main);
    w->List();
  }
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

}  // namespace xh
