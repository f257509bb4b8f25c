#include "ui/chart_options_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include "ui/look.h"
#include "ui/main_window.h"

namespace xh {

namespace {

QSettings Settings() {
  return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"));
}

QString PointKey(const AddedPointName& n) {
  return QStringLiteral("chart/points/") + QString::fromLatin1(n.cli);
}

void Apply(Form1& main, const ChartOptions& o) {
  main.State().Options = o;
  SaveChartOptions(o);
  // The chart on the screen is drawn again with the new options.
  if (!main.State().BirthMinute.IsEmpty()) main.ComputeNatalChart();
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

  QAction* precise = menu->addAction(QString::fromUtf8("精密星曆"));
  precise->setObjectName(QStringLiteral("PreciseEphemeris"));
  precise->setCheckable(true);
  precise->setChecked(now.ephemeris == EphemerisChoice::Precise);
  QObject::connect(precise, &QAction::toggled, &main, [&main](bool on) {
    ChartOptions o = main.State().Options;
    o.ephemeris = on ? EphemerisChoice::Precise : EphemerisChoice::Document;
    Apply(main, o);
  });

  QMenu* houses = menu->addMenu(QString::fromUtf8("宮位制"));
  houses->setObjectName(QStringLiteral("HouseSystemsMenu"));
  houses->menuAction()->setObjectName(QStringLiteral("HouseSystems"));
  auto* group = new QActionGroup(houses);
  group->setExclusive(true);
  for (const HouseSystemName& n : HouseSystemNames()) {
    QAction* a = houses->addAction(QString::fromUtf8(n.zh));
    a->setObjectName(QStringLiteral("houses_") + QString::fromLatin1(n.cli));
    a->setCheckable(true);
    a->setChecked(now.houses == n.system);
    group->addAction(a);
    const HouseSystem h = n.system;
    QObject::connect(a, &QAction::triggered, &main, [&main, h] {
      ChartOptions o = main.State().Options;
      if (o.houses == h) return;
      o.houses = h;
      Apply(main, o);
    });
  }

  QMenu* points = menu->addMenu(QString::fromUtf8("附加點"));
  points->setObjectName(QStringLiteral("AddedPointsMenu"));
  points->menuAction()->setObjectName(QStringLiteral("AddedPoints"));
  for (const AddedPointName& n : AddedPointNames()) {
    QAction* a = points->addAction(QString::fromUtf8(n.zh));
    a->setObjectName(QStringLiteral("point_") + QString::fromLatin1(n.cli));
    a->setCheckable(true);
    a->setChecked(IsOn(now.points, n.point));
    const AddedPoint p = n.point;
    QObject::connect(a, &QAction::toggled, &main, [&main, p](bool on) {
      ChartOptions o = main.State().Options;
      SetOn(o.points, p, on);
      Apply(main, o);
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
