/*
 * Shows text tables read from the natal chart, one per tab, with a picture below the table on some
 * tabs. ReadingTabs describes the tabs, and its index order is shared by the tab widget, models_,
 * tables_ and pictures_. ShowNatal gathers the chart, the stars and the user's choices into a
 * ReadingInput and passes it to ShowReadings, which keeps it in input_ and refills the tabs
 * through their row and picture functions. A changed choice alters a copy of input_ and goes the
 * same way. Export and printing start from what ShowReadings last filled in, so it has to run
 * first.
 */
#include "ui/reading_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/precise/chart_ephemeris.h"
#include "reading/balance.h"
#include "reading/patterns.h"
#include "reading/rulers.h"
#include "picture/canvas_image.h"
#include "ui/canvas_widget.h"
#include "ui/export_picture.h"
#include "ui/chart_document.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/print_form.h"
#include "ui/wheel_answers.h"
#include "ui/window_places.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QItemSelectionModel>

namespace xh {

using namespace xh::reading;

namespace {

// The QPointer turns null by itself when the window is deleted, which WA_DeleteOnClose does on
// closing. ShowNatal then finds null and makes a new window.
QPointer<ReadingWindow>& Instance() {
  static QPointer<ReadingWindow> w;
  return w;
}

// Passes the length along because a string_view need not end in a zero byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// A cell with no value beside its text, unlike Number, which carries the integer as well as its
// digits.
TableText Text(const QString& s) { return {s, {}}; }
TableText Number(int v) { return {QString::number(v), v}; }

// Puts a plus sign before positive scores: 5 gives "+5", 0 gives "0" and -4 gives "-4".
QString SignedText(int v) { return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v); }

// The number of headings has to match the cells DignityTableRows puts in a row, four here. The
// same holds for the other heading functions and their row functions.
QStringList DignityHeadings() {
  return {ReadingWindow::tr("星體"), ReadingWindow::tr("位置"), ReadingWindow::tr("尊貴"),
          ReadingWindow::tr("分數")};
}

QStringList RulerHeadings() {
  return {ReadingWindow::tr("項目"), ReadingWindow::tr("星體"), ReadingWindow::tr("內容")};
}

QStringList PatternHeadings() {
  return {ReadingWindow::tr("格局"), ReadingWindow::tr("星體"), ReadingWindow::tr("相位及誤差")};
}

QStringList BalanceHeadings() {
  return {ReadingWindow::tr("分類"), ReadingWindow::tr("組"), ReadingWindow::tr("數目"),
          ReadingWindow::tr("星體")};
}

QStringList MidpointHeadings() {
  return {ReadingWindow::tr("中點"), ReadingWindow::tr("位置"), ReadingWindow::tr("90°盤")};
}

QStringList MidpointTreeHeadings() {
  return {ReadingWindow::tr("點"), ReadingWindow::tr("中點"), ReadingWindow::tr("90°盤"),
          ReadingWindow::tr("誤差")};
}

QStringList StarHeadings() {
  return {ReadingWindow::tr("恆星"), ReadingWindow::tr("位置"), ReadingWindow::tr("星等"),
          ReadingWindow::tr("會合")};
}

// The two angles have point codes of their own and are named here in the window's language; other
// codes go to BodyName.
QString PointName(int p) {
  if (p == kMidAscendant) return ReadingWindow::tr("上升");
  if (p == kMidMidheaven) return ReadingWindow::tr("中天");
  return Q(BodyName(p));
}

QString MidpointText(const Midpoint& m) { return PointName(m.a) + QLatin1Char('/') + PointName(m.b); }

// An orb in minutes shown as degrees and minutes (1°30').
class OrbBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  // The minutes are padded to two digits: 90 reads 1°30' and 65 reads 1°05'.
  QString textFromValue(int minutes) const override {
    return QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
  }
  int valueFromText(const QString& text) const override {
    // "1°30'", "1 30" or "1.30": degrees, then minutes.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[^0-9]+")),
                                         Qt::SkipEmptyParts);
    // value(0) gives an empty string when the text has no digits, and that counts as 0 degrees.
    const int deg = parts.value(0).toInt();
    // The second number is whole minutes, not a decimal fraction: "1.5" is 1°05', or 65.
    const int min = parts.size() > 1 ? parts[1].left(2).toInt() : 0;
    // Minutes above 59 are held at 59 instead of carrying into the degrees: "1 75" gives 60 + 59 =
    // 119.
    return deg * 60 + std::min(min, 59);
  }
  // Text of the wrong form is refused as it is typed. Text of the right form but out of range is
  // Intermediate, so typing can go on: with a maximum of 600, "10 30" is 630 and not yet
  // acceptable. Empty text counts as 0 minutes.
  QValidator::State validate(QString& text, int&) const override {
    static const QRegularExpression form(
        QStringLiteral("^\\s*\\d{0,2}\\s*([°. ]\\s*\\d{0,2}\\s*'?)?\\s*$"));
    if (!form.match(text).hasMatch()) return QValidator::Invalid;
    const int v = valueFromText(text);
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  }
};

// Draws into another canvas moved right and down by (dx, dy) user units:
// a tab's picture below its table.
class MovedCanvas final : public Canvas {
 public:
  // Holds a reference to the target canvas, so the target must outlive it. Pen, font and colour
  // settings pass straight through and stay changed on the target afterwards.
  MovedCanvas(Canvas& to, double dx, double dy) : to_(to), dx_(dx), dy_(dy) {}
  void SetDrawWidth(int width) override { to_.SetDrawWidth(width); }
  void SetFontSize(double points) override { to_.SetFontSize(points); }
  void SetTextColour(int qb) override { to_.SetTextColour(qb); }
  void SetLineDash(bool dashed) override { to_.SetLineDash(dashed); }
  // Text measures do not depend on the position, so they are handed back unshifted.
  double TextWidth(std::string_view text) const override { return to_.TextWidth(text); }
  double TextHeight(std::string_view text) const override { return to_.TextHeight(text); }
  void Line(double x1, double y1, double x2, double y2, int qb) override {
    to_.Line(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, qb);
  }
  // The centre moves; the radius is a length and stays as it is. Arc treats its radius and angles
  // the same way.
  void Circle(double cx, double cy, double r, int qb) override { to_.Circle(cx + dx_, cy + dy_, r, qb); }
  void Arc(double cx, double cy, double r, double startRad, double endRad, int qb) override {
    to_.Arc(cx + dx_, cy + dy_, r, startRad, endRad, qb);
  }

 protected:
  void Erase() override {}  // the picture below the table keeps the table
  void DrawText(double x, double y, std::string_view text) override {
    to_.PrintAt(x + dx_, y + dy_, text);
  }

 private:
  Canvas& to_;
  double dx_, dy_;
};

// Fits the picture member of ReadingTab. The size goes back through width and height in user
// units, from which ShowReadings sets the widget's minimum size and DrawTab the extent of the
// drawing.
void BalancePictureOf(Canvas& c, const ReadingInput& in, double& width, double& height) {
  const BalancePicture p = DrawBalance(c, ChartBalance(in.chart),
                                       ReadingWindow::tr("元素與模式").toStdString());
  width = p.width;
  height = p.height;
}

// The dignity's name in the window's language, as 外來 beside it.
QString DignityText(Dignity d) {
  // There is no default case, so a compiler that checks enum switches can point out a Dignity left
  // out here. A value not listed falls through to DignityName.
  switch (d) {
    case Dignity::Domicile: return ReadingWindow::tr("廟");
    case Dignity::Exaltation: return ReadingWindow::tr("旺");
    case Dignity::Triplicity: return ReadingWindow::tr("三分性");
    case Dignity::Term: return ReadingWindow::tr("界");
    case Dignity::Face: return ReadingWindow::tr("面");
    case Dignity::Detriment: return ReadingWindow::tr("陷");
    case Dignity::Fall: return ReadingWindow::tr("落");
  }
  return Q(DignityName(d));
}

QString BodyList(const std::vector<int>& bodies, const QString& sep) {
  QStringList names;
  for (int b : bodies) names << Q(BodyName(b));
  return names.join(sep);
}

}  // namespace

// Lists the bodies with their dignities and score first, then the almutens of the chart's points,
// in the same four columns.
std::vector<TableRow> DignityTableRows(const ReadingInput& in) {
  std::vector<TableRow> rows;
  for (const BodyDignities& d : EssentialDignities(in.chart, in.rulers)) {
    QStringList parts;
    for (Dignity x : d.dignities) {
      // A participating triplicity ruler is written with a fixed 0 in place of DignityScore. Other
      // dignities show their name and signed score, so a score of 3 reads "+3".
      if (x == Dignity::Triplicity && d.participatingTriplicity)
        parts << ReadingWindow::tr("三分性(協同) 0");
      else parts << DignityText(x) + QLatin1Char(' ') + SignedText(DignityScore(x));
    }
    if (d.peregrine) parts << ReadingWindow::tr("外來");
    // Fills the cell with a dash for bodies numbered above 7 that hold no dignity. Bodies 1 to 7
    // get no dash.
    if (d.body > 7 && d.dignities.empty()) parts << QStringLiteral("—");
    rows.push_back({{Q(BodyName(d.body)), d.body},
                    {Q(SignDegreeText(d.lon)), d.lon},
                    Text(parts.join(QStringLiteral("  "))),
                    Number(d.score)});
  }
  // The first cell of the rows above carries the body number; the almuten rows count on from 100
  // there, in the order Almutens returns them.
  int order = 100;
  for (const Almuten& a : Almutens(in.chart)) {
    rows.push_back(
        {{Q(a.point), order++},
         {Q(SignDegreeText(a.lon)), a.lon},
         Text(ReadingWindow::tr("勝利星 %1").arg(BodyList(a.bodies, ReadingWindow::tr("、")))),
         Number(a.points)});
  }
  return rows;
}

// Builds one table from several kinds of reading: the chart ruler, the house rulers, mutual
// receptions, dispositor chains and the final dispositor, in that order.
std::vector<TableRow> RulerTableRows(const ReadingInput& in) {
  const ReadingChart& c = in.chart;
  const RulerReading r = HouseRulers(c, in.rulers);
  std::vector<TableRow> rows;
  int order = 0;
  // Numbers the rows as they are added, so the first cell carries the reading order 0, 1, 2 beside
  // its text.
  const auto add = [&](const QString& item, const QString& body, const QString& text) {
    rows.push_back({{item, order++}, Text(body), Text(text)});
  };
  // The chart ruler's body number is used directly as an index into lon, so it has to be a valid
  // one.
  add(ReadingWindow::tr("命主星"), Q(BodyName(r.chartRuler)),
      ReadingWindow::tr("%1上升 飛入 第%2宮")
          .arg(Q(SignName(SignOf(c.asc))))
          .arg(HouseOf(c, c.lon[static_cast<std::size_t>(r.chartRuler)])));
  for (const HouseRuler& h : r.houses)
    add(ReadingWindow::tr("第%1宮主").arg(h.house), Q(BodyName(h.ruler)),
        ReadingWindow::tr("%1 飛入 第%2宮").arg(Q(SignName(h.sign))).arg(h.fallsIn));
  for (const MutualReception& m : r.receptions)
    add(m.by == Reception::Domicile ? ReadingWindow::tr("互容 (廟)") : ReadingWindow::tr("互容 (旺)"),
        BodyList({m.a, m.b}, ReadingWindow::tr("、")), QString());
  // front() needs a chain with at least one body in it.
  for (const std::vector<int>& chain : r.chains)
    add(ReadingWindow::tr("定位鏈"), Q(BodyName(chain.front())), BodyList(chain, QStringLiteral(" → ")));
  // A finalDispositor of 0 means there is none; the row still appears, with a dash and a note
  // saying so.
  add(ReadingWindow::tr("最終定位星"),
      r.finalDispositor ? Q(BodyName(r.finalDispositor)) : QStringLiteral("—"),
      r.finalDispositor ? QString() : ReadingWindow::tr("無最終定位星"));
  return rows;
}

// Without the birth time (時辰不詳) the houses and angles are those of noon or
// sunrise: the stelliums of a house and the angles' midpoints are left out,
// as the command line refuses those readings for such a chart.
static std::vector<Pattern> ShownPatterns(const ReadingInput& in) {
  // PatternTableRows and ShowChosenPattern both take their list from here, so row n of the table
  // is pattern n of this list. A further filter belongs here too, or a selected row would draw
  // another pattern on the wheel.
  std::vector<Pattern> patterns = FindPatterns(in.chart, reading::PatternOrbsOf(in.orbs));
  if (!in.timeKnown)
    std::erase_if(patterns, [](const Pattern& p) { return p.kind == PatternKind::HouseStellium; });
  return patterns;
}

static bool AnAngle(int point) { return point == kMidAscendant || point == kMidMidheaven; }
// One angle is enough to drop a midpoint when the birth time is unknown, since its position then
// rests on an assumed hour.
static bool ShownMidpoint(const ReadingInput& in, const Midpoint& m) {
  return in.timeKnown || (!AnAngle(m.a) && !AnAngle(m.b));
}

std::vector<TableRow> PatternTableRows(const ReadingInput& in) {
  std::vector<TableRow> rows;
  int order = 0;
  for (const Pattern& p : ShownPatterns(in)) {
    QString name = Q(PatternName(p.kind));
    // The meaning of where depends on the kind: a sign for SignStellium and a house number for
    // HouseStellium.
    if (p.kind == PatternKind::SignStellium) name += QLatin1Char(' ') + Q(SignName(p.where));
    if (p.kind == PatternKind::HouseStellium) name += ReadingWindow::tr(" 第%1宮").arg(p.where);
    QStringList aspects;
    for (const PatternAspect& a : p.aspects) aspects << Q(PatternAspectText(a));
    rows.push_back({{name, order++},
                    Text(BodyList(p.bodies, QStringLiteral(" "))),
                    Text(aspects.join(QStringLiteral(", ")))});
  }
  // Said in the table rather than left blank.
  if (rows.empty())
    rows.push_back(
        {Text(ReadingWindow::tr("無")), Text(ReadingWindow::tr("本命盤沒有相位格局")), Text({})});
  return rows;
}

std::vector<TableRow> BalanceTableRows(const ReadingInput& in) {
  const Balance b = ChartBalance(in.chart);
  std::vector<TableRow> rows;
  int order = 0;
  // One row per group: the kind of grouping, the group's name, how many bodies it holds and which
  // they are.
  const auto add = [&](const QString& what, const BalanceGroup& g) {
    rows.push_back({{what, order++},
                    Text(Q(g.name)),
                    Number(static_cast<int>(g.bodies.size())),
                    Text(BodyList(g.bodies, QStringLiteral(" ")))});
  };
  for (const BalanceGroup& g : b.elements) add(ReadingWindow::tr("元素"), g);
  for (const BalanceGroup& g : b.modes) add(ReadingWindow::tr("模式"), g);
  for (const BalanceGroup& g : b.hemispheres) add(ReadingWindow::tr("半球"), g);
  for (const BalanceGroup& g : b.quadrants) add(ReadingWindow::tr("象限"), g);
  return rows;
}

// Position and dial cells carry their degrees beside the text, so the numbers do not have to be
// read back from the formatted strings.
std::vector<TableRow> MidpointTableRows(const ReadingInput& in) {
  std::vector<TableRow> rows;
  for (const Midpoint& m : Midpoints(in.chart))
    if (ShownMidpoint(in, m))
      rows.push_back(
          {Text(MidpointText(m)), {Q(SignDegreeText(m.lon)), m.lon}, {Q(DialText(m.dial)), m.dial}});
  return rows;
}

std::vector<TableRow> MidpointTreeTableRows(const ReadingInput& in) {
  // A midpointPoint of 0 stands for 全部 and asks for the contacts of the whole chart; another value
  // asks for the tree of that point alone.
  const std::vector<MidpointContact> contacts = in.midpointPoint == 0
                                                    ? MidpointContacts(in.chart, in.midpointOrbDeg)
                                                    : MidpointTree(in.chart, in.midpointPoint,
                                                                   in.midpointOrbDeg);
  std::vector<TableRow> rows;
  int order = 0;
  // Without the birth time a contact goes if either half of its midpoint is an angle, or if the
  // point standing on it is one.
  for (const MidpointContact& k : contacts)
    if (ShownMidpoint(in, k.mid) && (in.timeKnown || !AnAngle(k.point)))
      rows.push_back({{PointName(k.point), order++},
                      {MidpointText(k.mid), k.mid.dial},
                      {Q(DialText(k.mid.dial)), k.mid.dial},
                      {Q(OrbText(k.orb)), k.orb}});
  // An empty result is reported with the orb that was used, so the user can see that a wider one
  // may find contacts.
  if (rows.empty())
    rows.push_back(
        {Text(ReadingWindow::tr("無")),
         Text(ReadingWindow::tr("容許度 %1 內沒有站在中點上的點").arg(Q(OrbText(in.midpointOrbDeg)))),
         Text({}), Text({})});
  return rows;
}

// One row per star reading. The last cell lists the points the star meets with their orbs and
// carries the number of contacts as its value.
std::vector<TableRow> StarTableRows(const ReadingInput& in) {
  std::vector<TableRow> rows;
  for (const StarReading& r : StarReadings(in.chart, in.stars, in.starOrbDeg, in.timeKnown)) {
    QStringList on;
    for (const StarContact& k : r.contacts)
      on << PointName(k.point) + QLatin1Char(' ') + Q(OrbText(k.orb));
    rows.push_back({{Q(StarName(r.star)), r.star.lonDeg},
                    {Q(SignDegreeText(r.star.lonDeg)), r.star.lonDeg},
                    {Q(MagnitudeText(r.star.magnitude)), r.star.magnitude},
                    {on.join(QStringLiteral("  ")), static_cast<int>(r.contacts.size())}});
  }
  // starsMessage is what ShowNatal kept when FixedStarsAt failed, so the table gives the reason
  // for having no stars.
  if (rows.empty())
    rows.push_back({Text(ReadingWindow::tr("無")), Text(Q(in.starsMessage)), Text({}), Text({})});
  return rows;
}

// The captions are stored untranslated; QT_TRANSLATE_NOOP marks them for translation and the
// constructor passes them through tr(). A null picture means a table alone, choices says which
// controls go with the tab, and a final true marks a tab that needs the birth time.
const std::vector<ReadingTab>& ReadingTabs() {
  static const std::vector<ReadingTab> tabs = {
      {"DignitiesTab", QT_TRANSLATE_NOOP("xh::ReadingWindow", "必然尊貴"), DignityHeadings,
       DignityTableRows, nullptr, 0, true},
      {"RulersTab", QT_TRANSLATE_NOOP("xh::ReadingWindow", "宮主星"), RulerHeadings, RulerTableRows,
       nullptr, 0, true},
      {"PatternsTab", QT_TRANSLATE_NOOP("xh::ReadingWindow", "相位格局"), PatternHeadings,
       PatternTableRows},
      {"BalanceTab", QT_TRANSLATE_NOOP("xh::ReadingWindow", "元素與模式"), BalanceHeadings,
       BalanceTableRows, BalancePictureOf, 0, true},
      {"MidpointsTab", QT_TRANSLATE_NOOP("xh::ReadingWindow", "中點"), MidpointHeadings,
       MidpointTableRows},
      {"MidpointTreeTab", QT_TRANSLATE_NOOP("xh::ReadingWindow", "中點樹"), MidpointTreeHeadings,
       MidpointTreeTableRows, nullptr, kMidpointChoices},
      {"StarsTab", QT_TRANSLATE_NOOP("xh::ReadingWindow", "恆星"), StarHeadings, StarTableRows, nullptr,
       kStarChoices},
  };
  return tabs;
}

// With nothing stored yet, the traditional rulers apply.
bool ModernRulersChosen() {
  return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
      .value(QStringLiteral("reading/modernRulers"), false)
      .toBool();
}

void SetModernRulersChosen(bool modern) {
  QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
      .setValue(QStringLiteral("reading/modernRulers"), modern);
}

int MidpointPointChosen() {
  const int p = QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
                    .value(QStringLiteral("reading/midpointPoint"), 0)
                    .toInt();
  // A stored number outside 0 to kMidPoints falls back to 0, the whole chart, which keeps it
  // usable as an index into the combo box.
  return p >= 0 && p <= kMidPoints ? p : 0;
}

int MidpointOrbMinutesChosen() {
  const int m = QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
                    .value(QStringLiteral("reading/midpointOrbMinutes"), 90)
                    .toInt();
  // A value outside 0 to 600 is replaced by the default and not clamped: 601 gives 90, which is
  // 1°30'. The limits are those of the MidpointOrb box.
  return m >= 0 && m <= 600 ? m : 90;
}

void SetMidpointChoices(int point, int orbMinutes) {
  QSettings settings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"));
  settings.setValue(QStringLiteral("reading/midpointPoint"), point);
  settings.setValue(QStringLiteral("reading/midpointOrbMinutes"), orbMinutes);
}

int StarOrbMinutesChosen() {
  const int m = QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
                    .value(QStringLiteral("reading/starOrbMinutes"), 60)
                    .toInt();
  // Same limits as the StarOrb box; a value outside them gives 60, one degree.
  return m >= 0 && m <= 600 ? m : 60;
}

void SetStarOrbMinutesChosen(int minutes) {
  QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
      .setValue(QStringLiteral("reading/starOrbMinutes"), minutes);
}

ReadingWindow::ReadingWindow() : QWidget(OwningMainWindow(), Qt::Window) {
  setObjectName(QStringLiteral("ReadingWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("星盤分析"));
  setFont(MingFont(9));
  Tabs = new QTabWidget(this);
  Tabs->setObjectName(QStringLiteral("Tabs"));
  Tabs->tabBar()->setAccessibleName(tr("星盤分析"));
  // One entry goes into models_, tables_ and pictures_ per pass, so the index of a tab in
  // ReadingTabs also finds its widgets.
  for (const ReadingTab& t : ReadingTabs()) {
    auto* model = new TextTableModel(t.headings(), this);
    auto* table = new DataTable(model, Tabs);
    table->setObjectName(QString::fromLatin1(t.objectName));
    table->setAccessibleName(tr(t.caption));
    CanvasWidget* picture = nullptr;
    if (t.picture != nullptr) {
      // The table above its picture.
      auto* split = new QSplitter(Qt::Vertical, Tabs);
      split->addWidget(table);
      picture = new CanvasWidget(kPictureTwipsPerUnit, kPictureTwipsPerUnit, Qt::white);
      picture->setObjectName(QString::fromLatin1(t.objectName) + QStringLiteral("Picture"));
      auto* scroll = new QScrollArea(split);
      scroll->setWidget(picture);
      scroll->setAccessibleName(tr(t.caption));
      // Lets the canvas grow with the scroll area but not shrink below its minimum size.
      // ShowReadings sets that minimum to the size of the picture, so a larger picture gets scroll
      // bars.
      scroll->setWidgetResizable(true);
      split->addWidget(scroll);
      split->setStretchFactor(0, 1);
      split->setStretchFactor(1, 1);
      split->setSizes({TwipsToPixels(this, 4800, true), TwipsToPixels(this, 4200, true)});
      Tabs->addTab(split, tr(t.caption));
    } else {
      Tabs->addTab(table, tr(t.caption));
    }
    models_.push_back(model);
    tables_.push_back(table);
    // Null for a tab without a picture; it is pushed all the same to keep the indexes in step.
    pictures_.push_back(picture);
  }
  ModernRulers = new QCheckBox(tr("現代主星 (天王、海王、冥王)"), this);
  ModernRulers->setObjectName(QStringLiteral("ModernRulers"));
  ModernRulers->setChecked(ModernRulersChosen());
  MidpointPoint = new QComboBox(this);
  MidpointPoint->setObjectName(QStringLiteral("MidpointPoint"));
  MidpointPoint->addItem(tr("全部"), 0);
  for (int p = 1; p <= kMidPoints; ++p) MidpointPoint->addItem(PointName(p), p);
  // The items were added in the order 0 to kMidPoints, so the point's number is also its index.
  MidpointPoint->setCurrentIndex(MidpointPointChosen());
  MidpointOrb = new OrbBox(this);
  MidpointOrb->setObjectName(QStringLiteral("MidpointOrb"));
  // Minutes, from 0 to 10 degrees. MidpointOrbMinutesChosen accepts the same range, so a stored
  // value is not cut off here.
  MidpointOrb->setRange(0, 600);
  MidpointOrb->setSingleStep(5);
  MidpointOrb->setValue(MidpointOrbMinutesChosen());
  auto* pointLabel = new QLabel(tr("中點樹"), this);
  auto* orbLabel = new QLabel(tr("容許度"), this);
  // The labels are kept with their controls so that ShowChoicesOfTab can show or hide them
  // together.
  midpointChoices_ = {pointLabel, MidpointPoint, orbLabel, MidpointOrb};
  StarOrb = new OrbBox(this);
  StarOrb->setObjectName(QStringLiteral("StarOrb"));
  StarOrb->setRange(0, 600);
  StarOrb->setSingleStep(5);
  StarOrb->setValue(StarOrbMinutesChosen());
  starChoices_ = {new QLabel(tr("容許度"), this), StarOrb};
  ExportButton = new QPushButton(tr("匯出圖片"), this);
  ExportButton->setObjectName(QStringLiteral("ExportButton"));
  PrintButton = new QPushButton(tr("列印"), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  CloseButton = new QPushButton(tr("結束"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ModernRulers);
  for (QWidget* c : midpointChoices_) buttons->addWidget(c);
  for (QWidget* c : starChoices_) buttons->addWidget(c);
  buttons->addStretch(1);
  for (QPushButton* b : {ExportButton, PrintButton, CloseButton}) {
    b->setMinimumWidth(TwipsToPixels(this, 1092));
    buttons->addWidget(b);
  }
  TimeNote = new QLabel(
      tr("時辰不詳: 必然尊貴、宮主星與元素與模式需要出生時間, 不列; 其他各頁與上升、中天或宮位有關者, "
         "是正午或日出之時的, 不可作準。"),
      this);
  TimeNote->setObjectName(QStringLiteral("TimeNote"));
  TimeNote->setWordWrap(true);
  TimeNote->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TimeNote);
  layout->addWidget(Tabs, 1);
  layout->addLayout(buttons);
  // Room for a table of fifteen rows above a picture of the balance.
  resize(TwipsToPixels(this, 12000), TwipsToPixels(this, 11400, true));
  // Connected after the controls have received their stored values, so setting those does not call
  // ShowReadings before there is a chart.
  connect(ModernRulers, &QCheckBox::toggled, this, [this](bool on) {
    SetModernRulersChosen(on);
    ReadingInput in = input_;
    in.rulers = on ? Rulers::Modern : Rulers::Traditional;
    ShowReadings(in);
  });
  connect(MidpointPoint, &QComboBox::currentIndexChanged, this, [this] { ChoicesChanged(); });
  connect(MidpointOrb, &QSpinBox::valueChanged, this, [this] { ChoicesChanged(); });
  connect(StarOrb, &QSpinBox::valueChanged, this, [this] { ChoicesChanged(); });
  connect(Tabs, &QTabWidget::currentChanged, this, [this] { ShowChoicesOfTab(); });
  // The tabs were added before currentChanged was connected, so the controls of the first tab have
  // to be set by hand.
  ShowChoicesOfTab();
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintCurrent(); });
  connect(ExportButton, &QPushButton::clicked, this, [this] {
    const int i = Tabs->currentIndex();
    if (i < 0) return;
    CanvasImage image(CanvasScale{kPictureTwipsPerUnit, kPictureTwipsPerUnit});
    double width = 0, height = 0;
    DrawTab(i, image, width, height);
    ChooseAndExportPicture(this, image, width, height,
                           windowTitle() + QLatin1Char(' ') + Tabs->tabText(i));
  });
  // Moving to another row of the pattern table draws that pattern on the wheel. The connection is
  // to the table's present selection model; giving the view a new model would replace it and lose
  // the connection.
  if (const int i = TabIndex("PatternsTab"); i >= 0) {
    tables_[static_cast<std::size_t>(i)]->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(tables_[static_cast<std::size_t>(i)]->selectionModel(),
            &QItemSelectionModel::currentRowChanged, this, [this] { ShowChosenPattern(); });
  }
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// Null when no window has been opened or the last one has been closed.
ReadingWindow* ReadingWindow::Current() { return Instance().data(); }

// Wrapping the stored name in a string_view makes this compare the characters, not the pointers.
// Gives -1 for an unknown name, which callers have to check before indexing.
int ReadingWindow::TabIndex(const char* objectName) const {
  const std::vector<ReadingTab>& tabs = ReadingTabs();
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (std::string_view(tabs[i].objectName) == objectName) return static_cast<int>(i);
  return -1;
}

void ReadingWindow::ShowChoicesOfTab() {
  const int i = Tabs->currentIndex();
  // choices is a set of bits. With no current tab it is 0, and both groups of controls are hidden.
  const unsigned choices = i >= 0 ? ReadingTabs()[static_cast<std::size_t>(i)].choices : 0;
  for (QWidget* c : midpointChoices_) c->setVisible((choices & kMidpointChoices) != 0);
  for (QWidget* c : starChoices_) c->setVisible((choices & kStarChoices) != 0);
}

// Serves the point box and both orb boxes, so it stores and applies the three values together
// whichever of them changed.
void ReadingWindow::ChoicesChanged() {
  SetMidpointChoices(MidpointPoint->currentData().toInt(), MidpointOrb->value());
  SetStarOrbMinutesChosen(StarOrb->value());
  ReadingInput in = input_;
  // Dividing by 60.0 keeps the fraction: 90 minutes become 1.5 degrees, where whole-number
  // division would give 1.
  in.starOrbDeg = StarOrb->value() / 60.0;
  in.midpointPoint = MidpointPoint->currentData().toInt();
  in.midpointOrbDeg = MidpointOrb->value() / 60.0;
  ShowReadings(in);
}

// Turns the current row of the pattern table into a figure on the main window's wheel: the
// pattern's bodies and a line for each of its aspects. If a condition below fails, it returns
// without touching the wheel.
void ReadingWindow::ShowChosenPattern() {
  // Only over the natal chart the readings are of, and while they are the
  // document's.
  const int tab = TabIndex("PatternsTab");
  if (main_ == nullptr || tab < 0) return;
  WheelAnswers* answers = WheelAnswers::Of(*main_);
  const ChartBinding* binding = ChartBinding::Of(this);
  if (answers == nullptr || (binding != nullptr && binding->Stale())) return;
  // The technique is compared as translated text, so the string and its context have to match
  // those the main view's name was translated with.
  if (main_->Document().MainView().technique != QCoreApplication::translate("xh::Form1", "本命盤"))
    return;
  DataTable* table = tables_[static_cast<std::size_t>(tab)];
  const QModelIndex current = table->selectionModel()->currentIndex();
  if (!current.isValid()) return;
  // The view's row may differ from the order the rows were given in; SourceRow leads back to that
  // order, which is the order of ShownPatterns.
  const int row = table->SourceRow(current.row());
  const std::vector<Pattern> patterns = ShownPatterns(input_);
  // Also catches the 無 row: it is row 0 of the table while the pattern list is empty.
  if (row < 0 || row >= static_cast<int>(patterns.size())) return;
  const Pattern& p = patterns[static_cast<std::size_t>(row)];
  WheelAnswers::Figure f;
  f.bodies = p.bodies;
  for (const PatternAspect& a : p.aspects) f.lines.emplace_back(a.a, a.b);
  answers->ShowFigure(std::move(f));
}

void ReadingWindow::ShowReadings(const ReadingInput& in) {
  // Kept for later: DrawTab, ShowChosenPattern and the changed choices work from this copy.
  input_ = in;
  const std::vector<ReadingTab>& tabs = ReadingTabs();
  TimeNote->setVisible(!input_.timeKnown);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // With the birth time unknown, a tab marked needsTime is disabled and emptied; the other tabs
    // are still filled.
    const bool shown = input_.timeKnown || !tabs[i].needsTime;
    Tabs->setTabEnabled(static_cast<int>(i), shown);
    models_[i]->SetRows(shown ? tabs[i].rows(input_) : std::vector<TableRow>{});
    tables_[i]->FitColumns();
    // Clears the old drawing, or the picture of an earlier chart would remain under an empty
    // table.
    if (CanvasWidget* p = pictures_[i]; p && !shown) {
      p->Image().Clear();
      p->update();
    } else if (p) {
      double width = 0, height = 0;
      tabs[i].picture(p->Image(), input_, width, height);
      // The picture's size is in user units; multiplying by kPictureTwipsPerUnit gives twips,
      // which are then turned into pixels.
      p->setMinimumSize(TwipsToPixels(this, width * kPictureTwipsPerUnit),
                        TwipsToPixels(this, height * kPictureTwipsPerUnit, true));
      p->update();
    }
  }
}

// Draws the heading, table and picture of tab i on a canvas and returns the size used, margins
// included, in user units. Both sizes stay 0 when i is not a tab. Export and the printing of tabs
// with a picture share it.
void ReadingWindow::DrawTab(int i, Canvas& canvas, double& width, double& height) const {
  width = height = 0;
  if (i < 0 || i >= static_cast<int>(tables_.size())) return;
  const ReadingTab& tab = ReadingTabs()[static_cast<std::size_t>(i)];
  canvas.SetBackground(15);
  canvas.Clear();
  canvas.SetTextColour(0);
  canvas.SetDrawWidth(1);
  constexpr double kMargin = 20;  // user units around the drawing
  double y = kMargin;
  // The heading: the tab's name, then the chart it reads.
  canvas.SetFontSize(11);
  std::vector<std::string> heading = {
      (tr("星盤分析") + QStringLiteral("  ") + Tabs->tabText(i)).toStdString()};
  if (const ChartBinding* b = ChartBinding::Of(this))
    for (const std::string& l : b->PrintedLines()) heading.push_back(l);
  for (const std::string& l : heading) {
    canvas.PrintAt(kMargin, y, l);
    width = std::max(width, kMargin + canvas.TextWidth(l));
    y += canvas.TextHeight(l);
    // Set at the end of the pass, so the first line is in 11 points and the chart's lines in 9.
    // The height is added before this, while the size of the printed line still applies.
    canvas.SetFontSize(9);
  }
  y += canvas.TextHeight("") / 2;
  // The table: each column as wide as its widest text, the headings
  // underlined.
  canvas.SetFontSize(9);
  const std::vector<std::vector<std::string>> columns =
      tables_[static_cast<std::size_t>(i)]->PrintedColumns();
  const double gap = canvas.TextWidth("  ");
  const double line = canvas.TextHeight("");
  double x = kMargin;
  std::size_t rows = 0;
  for (const std::vector<std::string>& col : columns) {
    double w = 0;
    for (std::size_t r = 0; r < col.size(); ++r) {
      // Entry 0 of a column is its heading; the rows after it sit a quarter line lower to make
      // room for the rule. With a line height of 12, the heading is at y, the rule at y + 13.2 and
      // the first two rows at y + 15 and y + 27.
      canvas.PrintAt(x, y + static_cast<double>(r) * line + (r > 0 ? line / 4 : 0), col[r]);
      w = std::max(w, canvas.TextWidth(col[r]));
    }
    rows = std::max(rows, col.size());
    x += w + gap;
  }
  // x has moved one gap past the last column, and that gap is not part of the width.
  width = std::max(width, x - gap);
  canvas.Line(kMargin, y + line * 1.1, width, y + line * 1.1, 0);
  // The quarter line under the heading plus one blank line: four entries of height 12 move y by 48
  // + 3 + 12 = 63.
  y += static_cast<double>(rows) * line + line / 4 + line;
  if (tab.picture != nullptr) {
    double pw = 0, ph = 0;
    // The picture function draws from its own origin, so the canvas is shifted to the left margin
    // and below the table. pw and ph come back without that shift, which is why kMargin is added
    // to the width.
    MovedCanvas moved(canvas, kMargin, y);
    tab.picture(moved, input_, pw, ph);
    width = std::max(width, kMargin + pw);
    y += ph;
  }
  width += kMargin;
  height = y + kMargin;
}

bool ReadingWindow::ExportTab(int i, const QString& path, double scale) {
  CanvasImage image(CanvasScale{kPictureTwipsPerUnit, kPictureTwipsPerUnit});
  double width = 0, height = 0;
  DrawTab(i, image, width, height);
  // DrawTab leaves the width at 0 for an index that is not a tab; a drawn tab is at least its
  // margins wide.
  if (width <= 0) return false;
  return ExportPicture(this, image, width, height, path, scale);
}

// A tab without a picture is printed as a table under a one-line heading, the chart's lines joined
// to the caption by four spaces. A tab with a picture is printed from the drawing DrawTab makes.
bool ReadingWindow::PaintTab(int i, QPainter& painter, QPagedPaintDevice& device) const {
  if (i < 0 || i >= static_cast<int>(tables_.size())) return false;
  std::string heading = Tabs->tabText(i).toStdString();
  if (const ChartBinding* b = ChartBinding::Of(this))
    for (const std::string& l : b->PrintedLines()) heading += "    " + l;
  if (ReadingTabs()[static_cast<std::size_t>(i)].picture == nullptr)
    return PaintTable(painter, device, heading, *tables_[static_cast<std::size_t>(i)]);
  // A tab with a picture: the table and the picture as they are exported,
  // across as many pages as they need.
  CanvasImage image(CanvasScale{kPictureTwipsPerUnit, kPictureTwipsPerUnit});
  double width = 0, height = 0;
  DrawTab(i, image, width, height);
  // No heading is passed, because DrawTab has already drawn the caption and the chart's lines into
  // the image.
  return PaintImageLines(painter, device, image);
}

void ReadingWindow::PrintCurrent() {
  const int i = Tabs->currentIndex();
  if (i < 0) return;
  PrintPages(this, windowTitle(), [this, i](QPainter& painter, QPagedPaintDevice& device) {
    return PaintTab(i, painter, device);
  });
}

// Opens the window or reuses the one already open, fills it from the main window's chart and ties
// it to that document. The choices are read from the window's controls, so the window has to exist
// before the input is put together.
ReadingWindow* ReadingWindow::ShowNatal(Form1& main) {
  QPointer<ReadingWindow>& w = Instance();
  if (w.isNull()) w = new ReadingWindow();
  w->main_ = &main;
  ReadingInput in;
  in.chart = NatalReadingChart(main.State());
  in.orbs = main.State().Orbs.chart;
  in.timeKnown = main.State().BirthTimeUnknown == TimeUnknown::Known;
  in.rulers = w->ModernRulers->isChecked() ? Rulers::Modern : Rulers::Traditional;
  in.midpointPoint = w->MidpointPoint->currentData().toInt();
  in.midpointOrbDeg = w->MidpointOrb->value() / 60.0;
  in.starOrbDeg = w->StarOrb->value() / 60.0;
  // A failure here does not stop the other readings; the message is kept and appears in the star
  // table if that has no rows.
  if (const EphemerisStatus st = FixedStarsAt(
          main.State().NatalJD, in.stars, ZodiacShiftDeg(main.State().Options, main.State().NatalJD));
      !st.ok)
    in.starsMessage = st.message;
  w->ShowReadings(in);
  // The callback below may outlive the main window. The QPointer is null by then, and the callback
  // does nothing.
  QPointer<Form1> owner(&main);
  // Ties the window to the document the readings came from. The callback runs ShowNatal again,
  // which finds the open window and refills it.
  ChartBinding::Bind(w, main.Document(), tr("星盤分析"),
                     main.Document().Source(tr("本命盤"), {}, OrbUse::Always),
                     [owner] {
                       if (owner) ShowNatal(*owner);
                     },
                     {w->ExportButton, w->PrintButton, w->CloseButton});
  w->show();
  w->raise();
  return w;
}

}  // namespace xh
