#include "ui/lunation_periods_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "lunation/selection.h"
#include "lunation/table.h"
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

// The first word of a line and the rest, both trimmed ("朔 1990/ 6/ 22
// 18: 56": 朔 and the moment; " 7  1998/ 2/ 4": the age and the date).
std::pair<QString, QString> FirstWord(const QString& line) {
  const QString t = line.trimmed();
  const qsizetype sp = t.indexOf(QLatin1Char(' '));
  if (sp < 0) return {t, QString()};
  return {t.left(sp), t.mid(sp + 1).trimmed()};
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFixedSize(TwipsToPixels(parent, 972), TwipsToPixels(parent, 372, true));
  return b;
}

}  // namespace

Form2::Form2(Form1& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("大運法"));
  // The list boxes keep the dialogs' 9 points; the window's own print size (10) has
  // nothing to print on it.
  setFont(MingFont(9));

  // Resizable: the table takes the room, the buttons stay below it.
  model_ = new TextTableModel({tr("月相"), tr("星曆日期時刻"), tr("歲數"), tr("到期日期"), tr("儒略日")},
                              this);
  table_ = new DataTable(model_, this);
  table_->setObjectName(QStringLiteral("Table"));
  table_->setAccessibleName(tr("大運法"));
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  Fprint = Button(this, "Fprint", tr("列印"));
  angle = Button(this, "angle", tr("交角"));
  Fcancel = Button(this, "Fcancel", tr("結束"));
  // At its first size the controls stand where they always have (twips).
  const auto x = [this](double twips) { return TwipsToPixels(this, twips); };
  const auto y = [this](double twips) { return TwipsToPixels(this, twips, true); };
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(x(240), y(240), x(6564 - 4680 - 1572), y(5556 - 4680 - 372));
  layout->addWidget(table_, 1);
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

  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) List1_Click(table_->SourceRow(current.row()));
          });
  connect(Fprint, &QPushButton::clicked, this, [this] {
    PrintPages(
        this, windowTitle(),
        [this](QPainter& painter, QPagedPaintDevice& device) {
          return PaintTable(painter, device, windowTitle().toStdString(), *table_);
        },
        PageHeading(windowTitle(), main_.State()));
  });
  connect(angle, &QPushButton::clicked, this, [this] { angle_Click(); });
  connect(Fcancel, &QPushButton::clicked, this, &QWidget::close);
}

void Form2::AppendPeriods(const ProgressedLunations& p) {
  std::vector<TableRow> rows;
  for (std::size_t i = 0; i < p.List1.size() && i < p.List2.size() && i < p.List3.size(); ++i) {
    for (int l = 0; l < 3; ++l)
      lines_[l].push_back(l == 0 ? p.List1[i] : l == 1 ? p.List2[i] : p.List3[i]);
    // Each row sorts by its phase's moment; the age by itself.
    const QString jdText = QString::fromStdString(p.List3[i]).trimmed();
    const QVariant jd = jdText.toDouble();
    const auto [phase, moment] = FirstWord(QString::fromStdString(LunationLineText(p.List1[i])));
    QString due = QString::fromStdString(p.List2[i]);
    const QString agePrefix = QString::fromUtf8(XhTr("xh::Lunation", "歲數:"));
    if (due.startsWith(agePrefix)) due = due.mid(agePrefix.size());
    const auto [age, dueDate] = FirstWord(due);
    rows.push_back({{phase, jd}, {moment, jd}, {age, age.toInt()}, {dueDate, jd}, {jdText, jd}});
  }
  model_->AppendRows(std::move(rows));
  table_->FitColumns();
  // Every column is shown whole: the window grows to the table's width.
  int w = table_->verticalHeader()->width() + 2 * table_->frameWidth() +
          table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int c = 0; c < model_->columnCount(); ++c) w += table_->columnWidth(c);
  table_->setMinimumWidth(w);
  resize(size().expandedTo(minimumSizeHint()));
}

void Form2::List1_Click(int i) {
  if (i < 0 || i >= static_cast<int>(lines_[2].size())) return;
  // The table's row of line i, chosen and in sight.
  const QModelIndex at = table_->Proxy()->mapFromSource(model_->index(i, 0));
  if (table_->currentIndex().row() != at.row()) {
    const QSignalBlocker block(table_->selectionModel());
    table_->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->viewport()->update();
  }
  table_->scrollTo(at);
  chosen_ = i;
  SelectLunationLine(main_.State(), lines_[2], i);
  mustChoose_ = false;
}

QStringList Form2::Lines(int list) const {
  QStringList out;
  if (list < 1 || list > 3) return out;
  for (const std::string& l : lines_[list - 1]) out << QString::fromStdString(l);
  return out;
}

int Form2::ChosenLine() const { return chosen_; }

bool Form2::angle_Click() {
  // Periods computed again for another chart: a line of the new list must
  // be chosen, or the old chart's moment would be tabled against the new.
  if (mustChoose_ && chosen_ < 0) {
    ShowErrorMessage(this, QString::fromUtf8(kChooseLunationLineFirst));
    return false;
  }
  std::vector<ContactRow> rows;
  const PredictStatus st = ShowSelectedPeriodTransits(main_.State(), rows);
  if (!st.ok()) {
    ShowErrorMessage(this, QString::fromStdString(st.message));
    return false;
  }
  const QString line =
      chosen_ >= 0 ? QString::fromStdString(lines_[0][static_cast<std::size_t>(chosen_)]).trimmed()
                   : QString();
  ShowTransitTableWindow(main_, rows, main_.Document().Source(tr("大運法 %1").arg(line)));
  return true;
}

bool Form2::Recompute() {
  ProgressedLunations p;
  const PredictStatus st = ComputeProgressedLunations(main_.State(), p);
  if (!st.ok()) return false;  // the binding greys the window
  for (auto& l : lines_) l.clear();
  model_->SetRows({});
  chosen_ = -1;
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
