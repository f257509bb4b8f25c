#include "ui/chart_options_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <utility>
#include <vector>

#include "ui/language.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/term_names.h"

namespace xh {

namespace {

QSettings Settings() {
  return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"));
}

QString PointKey(const AddedPointName& n) {
  return QStringLiteral("chart/points/") + QString::fromLatin1(n.cli);
}

// The chart on the screen is drawn again with the new options. Where it
// cannot be (精密星曆 outside the library's years) the message says why and
// the options stay as they were, with the chart they drew: false.
bool Apply(Form1& main, const ChartOptions& o) {
  const ChartOptions before = main.State().Options;
  main.State().Options = o;
  if (!main.State().BirthMinute.IsEmpty() && !main.ComputeNatalChart()) {
    main.State().Options = before;
    return false;
  }
  SaveChartOptions(o);
  return true;
}

// A menu item put back to what it showed, without acting again.
void Uncheck(QAction* a, bool checked) {
  const QSignalBlocker quiet(a);
  a->setChecked(checked);
}

}  // namespace

ChartOptions LoadChartOptions() {
  const QSettings s = Settings();
  ChartOptions o;
  if (s.value(QStringLiteral("chart/precise"), false).toBool())
    o.ephemeris = EphemerisChoice::Precise;
  const QString houses = s.value(QStringLiteral("chart/houses")).toString();
  if (const auto h = HouseSystemFromCli(houses.toStdString())) o.houses = *h;
  for (const AddedPointName& n : AddedPointNames())
    SetOn(o.points, n.point, s.value(PointKey(n), false).toBool());
  return o;
}

void SaveChartOptions(const ChartOptions& o) {
  QSettings s = Settings();
  s.setValue(QStringLiteral("chart/precise"), o.ephemeris == EphemerisChoice::Precise);
  s.setValue(QStringLiteral("chart/houses"), QString::fromLatin1(NameOf(o.houses).cli));
  for (const AddedPointName& n : AddedPointNames())
    s.setValue(PointKey(n), IsOn(o.points, n.point));
}

void AddChartOptionItems(Form1& main, QMenu* menu) {
  menu->addSeparator();
  const ChartOptions now = main.State().Options;

  QAction* precise = menu->addAction(QString());
  SetTranslatedText(precise, "xh::ChartOptions", QT_TRANSLATE_NOOP("xh::ChartOptions", "精密星曆"));
  precise->setObjectName(QStringLiteral("PreciseEphemeris"));
  precise->setCheckable(true);
  precise->setChecked(now.ephemeris == EphemerisChoice::Precise);
  QObject::connect(precise, &QAction::toggled, &main, [&main, precise](bool on) {
    ChartOptions o = main.State().Options;
    o.ephemeris = on ? EphemerisChoice::Precise : EphemerisChoice::Document;
    if (!Apply(main, o)) Uncheck(precise, !on);
  });

  QMenu* houses = menu->addMenu(QString());
  SetTranslatedText(houses->menuAction(), "xh::ChartOptions",
                    QT_TRANSLATE_NOOP("xh::ChartOptions", "宮位制"));
  houses->setObjectName(QStringLiteral("HouseSystemsMenu"));
  houses->menuAction()->setObjectName(QStringLiteral("HouseSystems"));
  auto* group = new QActionGroup(houses);
  group->setExclusive(true);
  std::vector<std::pair<HouseSystem, QAction*>> systems;
  for (const HouseSystemName& n : HouseSystemNames()) {
    QAction* a = houses->addAction(QString());
    SetTranslatedText(a, kTermsContext, n.zh);
    systems.emplace_back(n.system, a);
    a->setObjectName(QStringLiteral("houses_") + QString::fromLatin1(n.cli));
    a->setCheckable(true);
    a->setChecked(now.houses == n.system);
    group->addAction(a);
  }
  for (const auto& [h, a] : systems) {
    QObject::connect(a, &QAction::triggered, &main, [&main, h = h, systems] {
      ChartOptions o = main.State().Options;
      if (o.houses == h) return;
      const HouseSystem before = o.houses;
      o.houses = h;
      if (Apply(main, o)) return;
      for (const auto& [other, item] : systems)
        if (other == before) Uncheck(item, true);
    });
  }

  QMenu* points = menu->addMenu(QString());
  SetTranslatedText(points->menuAction(), "xh::ChartOptions",
                    QT_TRANSLATE_NOOP("xh::ChartOptions", "附加點"));
  points->setObjectName(QStringLiteral("AddedPointsMenu"));
  points->menuAction()->setObjectName(QStringLiteral("AddedPoints"));
  for (const AddedPointName& n : AddedPointNames()) {
    QAction* a = points->addAction(QString());
    SetTranslatedText(a, kTermsContext, n.zh);
    a->setObjectName(QStringLiteral("point_") + QString::fromLatin1(n.cli));
    a->setCheckable(true);
    a->setChecked(IsOn(now.points, n.point));
    const AddedPoint p = n.point;
    QObject::connect(a, &QAction::toggled, &main, [&main, p, a](bool on) {
      ChartOptions o = main.State().Options;
      SetOn(o.points, p, on);
      if (!Apply(main, o)) Uncheck(a, !on);
    });
  }
}

void ShowEphemerisStatus(QMainWindow& w, const ChartOptions& o, EphemerisSource source,
                         const std::string& houseNote) {
  auto* label = w.findChild<QLabel*>(QStringLiteral("ephemerisLine"));
  if (label == nullptr) {
    label = new QLabel(&w);
    label->setObjectName(QStringLiteral("ephemerisLine"));
    label->setFont(MingFont(10));
    w.statusBar()->addPermanentWidget(label);
  }
  label->setText(
      QString::fromStdString(OptionsLine(o, source) + (houseNote.empty() ? "" : "  " + houseNote)));
}

}  // namespace xh
