#include "ui/chart_options_menu.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QScrollArea>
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
#include "ui/chart_document.h"
#include "picture/qt_canvas.h"
#include "picture/canvas_image.h"
#include "ui/step_bar.h"
#include "ui/main_window.h"
#include "ui/term_names.h"

namespace xh {

namespace {

QSettings Settings() { return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")); }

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
  if (s.value(QStringLiteral("chart/precise"), false).toBool()) o.ephemeris = EphemerisChoice::Precise;
  const QString houses = s.value(QStringLiteral("chart/houses")).toString();
  if (const auto h = HouseSystemFromCli(houses.toStdString())) o.houses = *h;
  for (const AddedPointName& n : AddedPointNames())
    SetOn(o.points, n.point, s.value(PointKey(n), false).toBool());
  const std::string zodiac = s.value(QStringLiteral("chart/zodiac")).toString().toStdString();
  if (!zodiac.empty() && zodiac != "tropical")
    if (const std::optional<int> a = AyanamsaFromCli(zodiac)) o.zodiac = {true, *a};
  return o;
}

void SaveChartOptions(const ChartOptions& o) {
  QSettings s = Settings();
  s.setValue(QStringLiteral("chart/precise"), o.ephemeris == EphemerisChoice::Precise);
  s.setValue(QStringLiteral("chart/houses"), QString::fromLatin1(NameOf(o.houses).cli));
  for (const AddedPointName& n : AddedPointNames()) s.setValue(PointKey(n), IsOn(o.points, n.point));
  QString zodiac = QStringLiteral("tropical");
  if (o.zodiac.sidereal)
    for (const AyanamsaName& n : AyanamsaNames())
      if (n.number == o.zodiac.ayanamsa) zodiac = QString::fromStdString(n.cli);
  s.setValue(QStringLiteral("chart/zodiac"), zodiac);
}

namespace {
void DrawAgain(Form1& main);
}  // namespace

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
    o.ephemeris = on ? EphemerisChoice::Precise : EphemerisChoice::Own;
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
  // 黃道: 回歸黃道, or 恆星黃道 with one of the library's ayanamsas.
  QMenu* zodiac = menu->addMenu(QString());
  SetTranslatedText(zodiac->menuAction(), "xh::ChartOptions",
                    QT_TRANSLATE_NOOP("xh::ChartOptions", "黃道"));
  zodiac->setObjectName(QStringLiteral("ZodiacMenu"));
  zodiac->menuAction()->setObjectName(QStringLiteral("Zodiac"));
  auto* zodiacs = new QActionGroup(zodiac);
  zodiacs->setExclusive(true);
  std::vector<std::pair<Zodiac, QAction*>> choices;
  QAction* tropical = zodiac->addAction(QString());
  SetTranslatedText(tropical, "xh::ChartOptions", QT_TRANSLATE_NOOP("xh::ChartOptions", "回歸黃道"));
  tropical->setObjectName(QStringLiteral("zodiac_tropical"));
  choices.emplace_back(Zodiac{}, tropical);
  QMenu* sidereal = zodiac->addMenu(QString());
  SetTranslatedText(sidereal->menuAction(), "xh::ChartOptions",
                    QT_TRANSLATE_NOOP("xh::ChartOptions", "恆星黃道"));
  sidereal->setObjectName(QStringLiteral("SiderealMenu"));
  sidereal->menuAction()->setObjectName(QStringLiteral("Sidereal"));
  for (const AyanamsaName& n : AyanamsaNames()) {
    // The ayanamsas keep the library's names.
    QAction* a = sidereal->addAction(QString::fromStdString(n.name));
    a->setObjectName(QStringLiteral("sidereal_") + QString::fromStdString(n.cli));
    choices.emplace_back(Zodiac{true, n.number}, a);
  }
  for (const auto& [z, a] : choices) {
    a->setCheckable(true);
    a->setChecked(now.zodiac == z);
    zodiacs->addAction(a);
  }
  for (const auto& [z, a] : choices) {
    QObject::connect(a, &QAction::triggered, &main, [&main, z = z, choices] {
      ChartOptions o = main.State().Options;
      if (o.zodiac == z) return;
      const Zodiac before = o.zodiac;
      o.zodiac = z;
      if (Apply(main, o)) return;
      for (const auto& [other, item] : choices)
        if (other == before) Uncheck(item, true);
    });
  }
  main.View().speedsAndBounds = Settings().value(QStringLiteral("list/speedsAndBounds"), false).toBool();
  QAction* speeds = menu->addAction(QString());
  SetTranslatedText(speeds, "xh::ChartOptions", QT_TRANSLATE_NOOP("xh::ChartOptions", "速度與界外"));
  speeds->setObjectName(QStringLiteral("SpeedsAndBounds"));
  speeds->setCheckable(true);
  speeds->setChecked(main.View().speedsAndBounds);
  QObject::connect(speeds, &QAction::toggled, &main, [&main](bool on) {
    if (main.View().speedsAndBounds == on) return;
    main.View().speedsAndBounds = on;
    Settings().setValue(QStringLiteral("list/speedsAndBounds"), on);
    DrawAgain(main);
  });
  AddWheelLookItems(main, menu);
}

WheelLook LoadWheelLook() {
  const QSettings s = Settings();
  WheelLook look;
  if (const auto st = WheelStyleFromCli(s.value(QStringLiteral("wheel/style")).toString().toStdString()))
    look.style = *st;
  if (const auto p = WheelPaletteFromCli(
          s.value(QStringLiteral("wheel/palette")).toString().toStdString()))
    look.palette = *p;
  look.fixedStars = s.value(QStringLiteral("wheel/fixedStars"), false).toBool();
  return look;
}

void SaveWheelLook(const WheelLook& look) {
  QSettings s = Settings();
  s.setValue(QStringLiteral("wheel/style"), QString::fromLatin1(NameOf(look.style).cli));
  s.setValue(QStringLiteral("wheel/palette"), QString::fromLatin1(NameOf(look.palette).cli));
  s.setValue(QStringLiteral("wheel/fixedStars"), look.fixedStars);
}

void ApplyWheelLookColours(Form1& main) {
  // The windows first: the lists below take the system's colours from it.
  ApplyWindowPalette(main.View().look.palette);
  const WheelColours& col = ColoursOf(main.View().look);
  const QColor background = CanvasColour(col.background), text = CanvasColour(col.text);
  main.Image().SetBackground(col.background);
  if (auto* scroll = main.findChild<QScrollArea*>(QStringLiteral("View"))) {
    QPalette pal = scroll->palette();
    pal.setColor(QPalette::Window, background);
    scroll->setPalette(pal);
  }
  const bool light = main.View().look.palette != WheelPalette::Dark;
  for (QListWidget* list : {main.List1, main.List2, main.List3}) {
    if (list == nullptr) continue;
    // The light palettes keep the system's list colours, as always.
    QPalette pal = QApplication::palette(list);
    if (!light) {
      pal.setColor(QPalette::Base, background);
      pal.setColor(QPalette::Text, text);
      pal.setColor(QPalette::Window, background);
    }
    list->setPalette(pal);
  }
  for (QLabel* label : {main.Label1, main.Label2, main.Label3}) {
    if (label == nullptr) continue;
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    label->setPalette(pal);
  }
}

namespace {

// The chart on the screen drawn again in the new look.
void DrawAgain(Form1& main) {
  if (main.State().BirthMinute.IsEmpty()) return;
  if (main.Document().Moving() && main.Stepper() != nullptr) {
    main.Stepper()->Step(0);
    return;
  }
  main.ComputeNatalChart();
}

}  // namespace

void AddWheelLookItems(Form1& main, QMenu* menu) {
  main.View().look = LoadWheelLook();
  QMenu* looks = menu->addMenu(QString());
  SetTranslatedText(looks->menuAction(), "xh::ChartOptions",
                    QT_TRANSLATE_NOOP("xh::ChartOptions", "盤面風格"));
  looks->setObjectName(QStringLiteral("WheelLookMenu"));
  looks->menuAction()->setObjectName(QStringLiteral("WheelLook"));
  // The names as the menu shows them (the layer's names are the same
  // texts; marked here for the catalogues).
  static const char* const kStyleTexts[] = {QT_TRANSLATE_NOOP("xh::ChartOptions", "經典"),
                                            QT_TRANSLATE_NOOP("xh::ChartOptions", "現代")};
  static const char* const kPaletteTexts[] = {QT_TRANSLATE_NOOP("xh::ChartOptions", "淺色"),
                                              QT_TRANSLATE_NOOP("xh::ChartOptions", "深色"),
                                              QT_TRANSLATE_NOOP("xh::ChartOptions", "高對比")};
  auto* styles = new QActionGroup(looks);
  std::size_t i = 0;
  for (const WheelStyleName& n : WheelStyleNames()) {
    QAction* a = looks->addAction(QString());
    SetTranslatedText(a, "xh::ChartOptions", kStyleTexts[i++]);
    a->setObjectName(QStringLiteral("style_") + QString::fromLatin1(n.cli));
    a->setCheckable(true);
    a->setChecked(main.View().look.style == n.style);
    styles->addAction(a);
    QObject::connect(a, &QAction::triggered, &main, [&main, st = n.style] {
      if (main.View().look.style == st) return;
      main.View().look.style = st;
      SaveWheelLook(main.View().look);
      DrawAgain(main);
    });
  }
  looks->addSeparator();
  auto* palettes = new QActionGroup(looks);
  i = 0;
  for (const WheelPaletteName& n : WheelPaletteNames()) {
    QAction* a = looks->addAction(QString());
    SetTranslatedText(a, "xh::ChartOptions", kPaletteTexts[i++]);
    a->setObjectName(QStringLiteral("palette_") + QString::fromLatin1(n.cli));
    a->setCheckable(true);
    a->setChecked(main.View().look.palette == n.palette);
    palettes->addAction(a);
    QObject::connect(a, &QAction::triggered, &main, [&main, p = n.palette] {
      if (main.View().look.palette == p) return;
      main.View().look.palette = p;
      SaveWheelLook(main.View().look);
      ApplyWheelLookColours(main);
      DrawAgain(main);
    });
  }
  looks->addSeparator();
  QAction* stars = looks->addAction(QString());
  SetTranslatedText(stars, "xh::ChartOptions", QT_TRANSLATE_NOOP("xh::ChartOptions", "恆星"));
  stars->setObjectName(QStringLiteral("FixedStars"));
  stars->setCheckable(true);
  stars->setChecked(main.View().look.fixedStars);
  QObject::connect(stars, &QAction::toggled, &main, [&main](bool on) {
    if (main.View().look.fixedStars == on) return;
    main.View().look.fixedStars = on;
    SaveWheelLook(main.View().look);
    DrawAgain(main);
  });
}

void ShowEphemerisStatus(QMainWindow& w, const ChartOptions& o, EphemerisSource source,
                         const std::string& houseNote) {
  auto* label = w.findChild<QLabel*>(QStringLiteral("ephemerisLine"));
  if (label == nullptr) {
    label = new QLabel(&w);
    label->setObjectName(QStringLiteral("ephemerisLine"));
    label->setFont(MingFont(10));
    label->setContentsMargins(16, 0, 0, 0);  // apart from the pillars before it
    LetStatusLabelShrink(label);
    w.statusBar()->addPermanentWidget(label);
  }
  label->setText(
      QString::fromStdString(OptionsLine(o, source) + (houseNote.empty() ? "" : "  " + houseNote)));
}

}  // namespace xh
