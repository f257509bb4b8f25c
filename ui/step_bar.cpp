#include "ui/step_bar.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QCoreApplication>
#include <QToolButton>
#include <QPushButton>
#include <algorithm>

#include "chart/birth_input.h"
#include "predict/transit.h"
#include "predict/unknown_time.h"
#include "ui/birth_dialog.h"
#include "ui/chart_document.h"
#include "ui/contact_table_window.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace xh {

StepBar::StepBar(Form1& main) : QWidget(&main), main_(main) {
  setObjectName(QStringLiteral("StepBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 4, 0);
  row->setSpacing(2);
  const auto button = [this, row](QAction* a) {
    auto* b = new QToolButton(this);
    b->setDefaultAction(a);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
  };
  Caption = new QLabel(this);
  row->addWidget(Caption);
  Back = new QAction(this);
  Back->setObjectName(QStringLiteral("StepBack"));
  Back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
  UnitBox = new QComboBox(this);
  UnitBox->setObjectName(QStringLiteral("StepUnit"));
  for (StepUnit u : {StepUnit::Minute, StepUnit::Hour, StepUnit::Day, StepUnit::Month, StepUnit::Year})
    UnitBox->addItem(QString(), static_cast<int>(u));
  UnitBox->setFocusPolicy(Qt::NoFocus);
  UnitBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // wide as its longest unit in any language
  button(Back);
  row->addWidget(UnitBox);
  Forward = new QAction(this);
  Forward->setObjectName(QStringLiteral("StepForward"));
  Forward->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
  button(Forward);
  NowEntry = new QAction(this);
  NowEntry->setObjectName(QStringLiteral("StepNow"));
  NowEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
  button(NowEntry);
  // The unit keys have no buttons.
  LargerUnit = new QAction(this);
  LargerUnit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  SmallerUnit = new QAction(this);
  SmallerUnit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  // The keys act from anywhere in the main window.
  for (QAction* a : {Back, Forward, NowEntry, LargerUnit, SmallerUnit}) main.addAction(a);
  for (QAction* a : {Back, Forward, NowEntry, LargerUnit, SmallerUnit})
    a->setShortcutContext(Qt::WindowShortcut);
  Retranslate();
  connect(Back, &QAction::triggered, this, [this] { Step(-1); });
  connect(Forward, &QAction::triggered, this, [this] { Step(1); });
  connect(NowEntry, &QAction::triggered, this, [this] { Now(); });
  connect(LargerUnit, &QAction::triggered, this, [this] {
    UnitBox->setCurrentIndex(std::min(UnitBox->count() - 1, UnitBox->currentIndex() + 1));
  });
  connect(SmallerUnit, &QAction::triggered, this,
          [this] { UnitBox->setCurrentIndex(std::max(0, UnitBox->currentIndex() - 1)); });
}

void StepBar::Retranslate() {
  Caption->setText(tr("步進"));
  Back->setText(tr("◀ 往前"));
  const char* const units[] = {QT_TR_NOOP("1 分"), QT_TR_NOOP("1 時"), QT_TR_NOOP("1 日"),
                               QT_TR_NOOP("1 月"), QT_TR_NOOP("1 年")};
  for (int i = 0; i < UnitBox->count(); ++i) UnitBox->setItemText(i, tr(units[i]));
  Forward->setText(tr("往後 ▶"));
  NowEntry->setText(tr("現在"));
  LargerUnit->setText(tr("較大的步進單位"));
  SmallerUnit->setText(tr("較小的步進單位"));
  for (QAction* a : {Back, Forward, NowEntry, LargerUnit, SmallerUnit}) {
    if (!a->shortcut().isEmpty())
      a->setToolTip(a->text() + QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText) +
                    QLatin1Char(')'));
  }
}

void StepBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  Retranslate();
  // The menu bar sizes its corner widget only when it is itself laid out:
  // after the words changed it is asked to, so that the bar shows them whole.
  adjustSize();
  if (auto* bar = qobject_cast<QMenuBar*>(parentWidget()))
    QCoreApplication::postEvent(bar, new QResizeEvent(bar->size(), bar->size()));
}

StepUnit StepBar::Unit() const { return static_cast<StepUnit>(UnitBox->currentData().toInt()); }

void StepBar::SetUnit(StepUnit unit) {
  UnitBox->setCurrentIndex(UnitBox->findData(static_cast<int>(unit)));
}

bool StepBar::Step(int count) {
  const StepUnit unit = Unit();
  return Move([unit, count](const LocalMoment& m, float) { return StepMoment(m, unit, count); });
}

bool StepBar::Now() {
  return Move([](const LocalMoment&, float zone) { return PresentMomentInZone(zone); });
}

bool StepBar::Move(const std::function<LocalMoment(const LocalMoment&, float zone)>& to) {
  ChartDocument& doc = main_.Document();
  ChartState& s = main_.State();
  if (const std::optional<TransitRequest>& moving = doc.Moving()) {
    // The moving chart of the bi-wheel, around the same natal chart.
    TransitRequest typed = *moving;
    const std::optional<LocalMoment> m = MomentOfFields(typed.year, typed.month, typed.day, typed.hour,
                                                        typed.minute);
    if (!m) {
      ShowErrorMessage(&main_, tr("行運盤的時間不是整數的年月日時分，無法步進。"));
      return false;
    }
    SetMomentFields(typed.year, typed.month, typed.day, typed.hour, typed.minute, to(*m, typed.zone));
    TransitRequest run = typed;
    std::vector<ContactRow> rows;
    const ChartState before = s;
    const PredictStatus st = ComputeTransitChart(s, run, main_.View(), rows);
    if (!st.ok()) {
      s = before;
      ShowErrorMessage(&main_, QString::fromStdString(st.message));
      return false;
    }
    main_.RefreshLists();
    doc.SetMainView(ChartDocument::TransitTechnique(typed), {}, typed);
    // An open contact table follows, without coming forward.
    if (Form5* table = Form5::Current()) {
      table->ShowTable(rows);
      ChartBinding::Bind(table, doc, Form5::tr("交角"), ContactSource(doc.MainView()), {},
                         {table->perform5, table->cancel});
      // Its 相位表 (and an open square grid) are of the stepped charts.
      table->SetCharts(main_, s, doc.MainView(), MotionOfRequest(doc.Moving()));
    }
    return true;
  }
  const std::optional<LocalMoment> m = BirthMoment(s);
  if (!m) {
    ShowErrorMessage(&main_, tr("出生時間不是整數的年月日時分，無法步進。"));
    return false;
  }
  const ChartState before = s;
  const LocalMoment stepped = to(*m, s.BirthZone);
  SetBirthMoment(s, stepped);
  // 時辰不詳: a step of days keeps the chart without its time (noon, or the
  // new day's sunrise); a step of the clock makes it the chart of the time
  // stepped to.
  if (s.BirthTimeUnknown != TimeUnknown::Known) {
    if (stepped.hour != m->hour || stepped.minute != m->minute) {
      s.BirthTimeUnknown = TimeUnknown::Known;
    } else if (!SetTimeUnknownMoment(s)) {
      s = before;
      ShowErrorMessage(&main_, Form4::tr("這一天在出生地太陽不升起, 無法以日出計。"));
      return false;
    }
  }
  const EphemerisStatus st = main_.ComputeNatal();
  if (!st.ok) {
    s = before;
    ShowErrorMessage(&main_, QString::fromStdString(st.message));
    return false;
  }
  // An open birth dialog shows the chart stepped.
  if (Form4* birth = main_.OpenBirthDataDialog()) birth->SetFields(BirthFieldsOf(s));
  return true;
}

}  // namespace xh
