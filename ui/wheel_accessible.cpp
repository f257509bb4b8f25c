/*
 * Lets a screen reader walk through the drawn wheel as if its bodies, points, cusps and aspect
 * lines were child widgets. MarkAsWheel tags a canvas and installs the factory, which then gives
 * that canvas a WheelAccessible; this in turn creates a WheelItemAccessible for an item when it is
 * first asked for. Items are plain numbers into the main window's current WheelMap, targets first
 * and chords after them, so names and places are worked out anew at each question. The current
 * item is kept as a property of the canvas, and SetCurrentWheelItem reports its change as a focus
 * event.
 */
#include "ui/wheel_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "chart/format.h"
#include "chart/tables.h"
#include "core/chart_options.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/term_names.h"
#include "ui/wheel_answers.h"
#include "wheel/wheel_map.h"

namespace xh {

namespace {

// The context has to equal the one written in the QT_TRANSLATE_NOOP marks, or the lookup in T
// finds no translation and the source text is shown.
constexpr const char* kContext = "xh::WheelAccessible";
// Both are dynamic properties set on the canvas: the first marks it as a wheel for the factory,
// the second holds the current item's number.
constexpr const char* kWheelProperty = "xhWheel";
constexpr const char* kItemProperty = "xhWheelItem";

QString T(const char* source) { return QCoreApplication::translate(kContext, source); }

// The bodies 1..12 (12 the south node) by their full names.
// clang-format off
constexpr const char* kBodies[13] = {
    "",
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "太陽"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "太陰"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "水星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "金星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "火星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "木星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "土星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "天王星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "海王星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "冥王星"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "羅喉"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "計都")};

// Counted from 0, unlike the tables of bodies and aspects, whose entry 0 is an empty filler;
// SignDegrees therefore subtracts 1 from the sign.
constexpr const char* kSigns[12] = {
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "白羊座"), QT_TRANSLATE_NOOP("xh::WheelAccessible", "金牛座"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "雙子座"), QT_TRANSLATE_NOOP("xh::WheelAccessible", "巨蟹座"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "獅子座"), QT_TRANSLATE_NOOP("xh::WheelAccessible", "處女座"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "天秤座"), QT_TRANSLATE_NOOP("xh::WheelAccessible", "天蠍座"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "射手座"), QT_TRANSLATE_NOOP("xh::WheelAccessible", "摩羯座"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "水瓶座"), QT_TRANSLATE_NOOP("xh::WheelAccessible", "雙魚座")};

// The aspect kinds 1..9 and their exact angles, degrees.
constexpr const char* kAspects[10] = {
    "",
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "會"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "沖"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "拱"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "刑"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "半刑"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "半刑"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "半合"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "四合"),
    QT_TRANSLATE_NOOP("xh::WheelAccessible", "四合")};
// clang-format on
constexpr double kAspectAngles[10] = {0, 0, 180, 120, 90, 45, 135, 60, 30, 150};

// For an added point, index is the numeric value of its enum and is looked up in the shared name
// list; otherwise it is a body number. An unknown index gives an empty string.
QString BodyName(const WheelTarget& t) {
  if (t.kind == WheelTarget::Kind::Point) {
    for (const AddedPointName& n : AddedPointNames())
      if (static_cast<int>(n.point) == t.index) return TermText(n.zh);
    return {};
  }
  return t.index >= 1 && t.index <= 12 ? T(kBodies[t.index]) : QString();
}

// "6度54分" of whole degrees and minutes.
QString DegreesMinutes(int deg, int min) {
  return T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "%1度%2分")).arg(deg).arg(min);
}

// "天秤座 6度54分" of a longitude, degrees and minutes as the lists round
// them.
QString SignDegrees(double lonDeg) {
  // The sign of a longitude carries the direction of motion (TargetName reads a negative one as
  // 逆行), so it is removed before the position is split.
  const PositionParts p = SplitPositionParts(std::fabs(lonDeg));
  if (!p.finite || p.sign < 1 || p.sign > 12)
    return T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "位置不明"));
  return T(kSigns[p.sign - 1]) + QLatin1Char(' ') + DegreesMinutes(p.deg, p.min);
}

// Empty for a single wheel, where naming the ring would tell the listener nothing; the callers
// then leave the part out.
QString RingName(const WheelMap& map, int ring) {
  if (!map.biWheel) return {};
  return ring == 1 ? T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "內圈 (本命)"))
                   : T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "外圈"));
}

QString TargetName(const WheelMap& map, const WheelTarget& t) {
  QStringList parts;
  // A cusp ends here, as ring, motion and house have no meaning for it; its index is the house
  // number.
  if (t.kind == WheelTarget::Kind::Cusp) {
    parts << T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "第%1宮起點")).arg(t.index)
          << SignDegrees(t.lonSigned);
    return parts.join(QLatin1Char(' '));
  }
  parts << BodyName(t);
  if (const QString ring = RingName(map, t.ring); !ring.isEmpty()) parts << ring;
  parts << SignDegrees(t.lonSigned);
  if (t.lonSigned < 0) parts << T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "逆行"));
  // The house is left out when HouseOf gives no positive number.
  if (const int h = HouseOf(map.cusps, std::fabs(t.lonSigned)); h > 0)
    parts << T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "第%1宮")).arg(h);
  return parts.join(QLatin1Char(' '));
}

// "太陽 拱 木星 容許度 1度5分": the orb from the two bodies as the ring drew
// them, against the nearer angle of the aspect's name (半刑 45 or 135, 四合
// 30 or 150).
QString ChordName(const WheelMap& map, const WheelChord& c) {
  // Guards the table and ring lookups below, since c.p, c.q, c.k and c.ring are used directly as
  // indices.
  if (c.p < 1 || c.p > 12 || c.q < 1 || c.q > 12 || c.k < 1 || c.k > 9 || c.ring < 0 || c.ring > 1)
    return {};
  QStringList parts;
  parts << T(kBodies[c.p]) << T(kAspects[c.k]) << T(kBodies[c.q]);
  if (const QString ring = RingName(map, c.ring); !ring.isEmpty()) parts << ring;
  const double a = std::fabs(map.ringLon[c.ring][static_cast<std::size_t>(c.p)]);
  const double b = std::fabs(map.ringLon[c.ring][static_cast<std::size_t>(c.q)]);
  // The shorter way round the circle: longitudes 350 and 52 differ by 298, which becomes 62, so a
  // 半合 (60) has an orb of 2 degrees.
  double sep = std::fmod(std::fabs(a - b), 360.0);
  if (sep > 180) sep = 360 - sep;
  double orb = 360;
  // Kinds sharing a name are compared by text and the nearest angle wins. At a separation of 137,
  // 半刑 gives 92 from 45 and 2 from 135, so the orb is 2 degrees.
  for (int k = 1; k <= 9; ++k)
    if (QLatin1String(kAspects[k]) == QLatin1String(kAspects[c.k]))
      orb = std::min(orb, std::fabs(sep - kAspectAngles[k]));
  if (std::isfinite(orb)) {
    // Rounded as total minutes before the split, so that 0.995 degrees becomes 60 minutes and
    // reads 1度0分, not 0度60分.
    const long minutes = std::lround(orb * 60);
    parts << T(QT_TRANSLATE_NOOP("xh::WheelAccessible", "容許度")) + QLatin1Char(' ') +
                 DegreesMinutes(static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  }
  return parts.join(QLatin1Char(' '));
}

// Null unless the canvas sits in a Form1 window. The pointer leads into the live view, so callers
// fetch it for each question and do not store it.
const WheelMap* MapOf(const QWidget* surface) {
  auto* main = surface == nullptr ? nullptr : qobject_cast<Form1*>(surface->window());
  return main == nullptr ? nullptr : &main->View().map;
}

// One item of the wheel: a body, point, cusp or chord, by its number in
// the map as it is now (a new drawing gives the same number to what it
// draws there; an item the new drawing lacks is no longer valid).
class WheelItemAccessible : public QAccessibleInterface {
 public:
  WheelItemAccessible(CanvasWidget* surface, int item) : surface_(surface), item_(item) {}

  // An interface can outlast the drawing it was made for, so the number is checked against the
  // present map.
  bool isValid() const override {
    const WheelMap* map = MapOf(surface_);
    return map != nullptr && item_ < WheelItemCount(*map);
  }
  // An item has no QObject behind it; it is known to Qt by the id it gets when WheelAccessible
  // registers it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return surface_ == nullptr ? nullptr : surface_->window()->windowHandle();
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(surface_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    const WheelMap* map = MapOf(surface_);
    if (map == nullptr) return {};
    if (t == QAccessible::Name) return WheelItemName(*map, item_);
    // Targets are described by WheelAnswers; a chord has no target and so gets an empty
    // description.
    if (t == QAccessible::Description) {
      auto* main = qobject_cast<Form1*>(surface_->window());
      WheelAnswers* answers = main == nullptr ? nullptr : WheelAnswers::Of(*main);
      if (const WheelTarget* target = WheelItemTarget(*map, item_);
          target != nullptr && answers != nullptr)
        return answers->Describe(*target);
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  // Around the item's marker (a cusp's line, a chord's two ends), in
  // screen pixels.
  QRect rect() const override {
    const WheelMap* map = MapOf(surface_);
    if (map == nullptr || !isValid()) return {};
    QPointF a, b;
    const auto targets = static_cast<int>(map->targets.size());
    // A body or point uses its marker for both corners, giving an empty rectangle that the margin
    // below widens. A cusp spans the line from its marker to its inner end.
    if (const WheelTarget* t = WheelItemTarget(*map, item_)) {
      a = surface_->ToWidget(t->markerX, t->markerY);
      b = t->kind == WheelTarget::Kind::Cusp ? surface_->ToWidget(t->innerX, t->innerY) : a;
    } else {
      // isValid() held above and the item is no target, so the difference is a valid index into
      // chords.
      const WheelChord& c = map->chords[static_cast<std::size_t>(item_ - targets)];
      a = surface_->ToWidget(c.x1, c.y1);
      b = surface_->ToWidget(c.x2, c.y2);
    }
    constexpr int kReach = 6;
    // normalized() is needed because the two ends may come in any order. The margin keeps a bare
    // marker findable: one at (100, 50) becomes 12 by 12 pixels starting at (94, 44).
    const QRect r = QRectF(a, b).normalized().toAlignedRect().adjusted(-kReach, -kReach, kReach, kReach);
    return QRect(surface_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    // The canvas holds the keyboard focus for its items, so an item counts as focused when the
    // canvas has focus and its number is the current one.
    s.focused = surface_ != nullptr && surface_->hasFocus() && CurrentWheelItem(surface_) == item_;
    if (!isValid()) s.invisible = true;
    return s;
  }

  int Item() const { return item_; }

 private:
  // Becomes null when the canvas is destroyed, and MapOf then returns null, which makes the item
  // invalid.
  QPointer<CanvasWidget> surface_;
  int item_;
};

// The wheel itself: the widgets on it (the lists and their labels), then
// its items.
class WheelAccessible : public QAccessibleWidget {
 public:
  explicit WheelAccessible(CanvasWidget* surface) : QAccessibleWidget(surface, QAccessible::Graphic) {}
  // The item interfaces were registered with Qt by this object and are released by id along with
  // it.
  ~WheelAccessible() override {
    for (QAccessible::Id id : ids_)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    // The hint about the arrow keys stands in just when the canvas has no description of its own.
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
      return QCoreApplication::translate(
          kContext, QT_TRANSLATE_NOOP("xh::WheelAccessible", "方向鍵逐一讀出行星、宮位起點與相位"));
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return Widgets() + Items(); }
  // Child numbers run through the real widgets first and then the items: with 5 widgets, child 8
  // is item 3. An item's interface is made at the first request and its id kept, so later requests
  // return the same object. An id of 0 means not made yet.
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < Widgets()) return QAccessibleWidget::child(index);
    const int item = index - Widgets();
    if (item >= Items()) return nullptr;
    if (static_cast<std::size_t>(item) >= ids_.size())
      ids_.resize(static_cast<std::size_t>(item) + 1, 0);
    QAccessible::Id& id = ids_[static_cast<std::size_t>(item)];
    if (id == 0)
      id = QAccessible::registerAccessibleInterface(
          new WheelItemAccessible(static_cast<CanvasWidget*>(widget()), item));
    return QAccessible::accessibleInterface(id);
  }
  // Searches the interfaces already made, without creating new ones; what is not found there is
  // looked up among the real widgets.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child)
        return Widgets() + static_cast<int>(i);
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* focusChild() const override {
    const int item = CurrentWheelItem(static_cast<const CanvasWidget*>(widget()));
    if (widget()->hasFocus() && item >= 0 && item < Items()) return child(Widgets() + item);
    return QAccessibleWidget::focusChild();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Items are tried in their number order, so where rectangles overlap a body or point wins over
    // a cusp, and a cusp over a chord, whose rectangle covers the whole box around its line.
    for (int i = 0; i < Items(); ++i) {
      QAccessibleInterface* c = child(Widgets() + i);
      if (c != nullptr && c->rect().contains(x, y)) return c;
    }
    return QAccessibleWidget::childAt(x, y);
  }

 private:
  int Widgets() const { return QAccessibleWidget::childCount(); }
  int Items() const {
    const WheelMap* map = MapOf(widget());
    return map == nullptr ? 0 : WheelItemCount(*map);
  }

  // Indexed by item number and filled from the const method child(), hence mutable. It does not
  // shrink when a new drawing has fewer items; isValid() covers those left over.
  mutable std::vector<QAccessible::Id> ids_;
};

// Null for a canvas without the mark or for another object, which leaves Qt to look for an
// interface elsewhere.
QAccessibleInterface* WheelFactory(const QString&, QObject* object) {
  auto* surface = qobject_cast<CanvasWidget*>(object);
  if (surface == nullptr || !surface->property(kWheelProperty).toBool()) return nullptr;
  return new WheelAccessible(surface);
}

}  // namespace

int WheelItemCount(const WheelMap& map) {
  return static_cast<int>(map.targets.size() + map.chords.size());
}

const WheelTarget* WheelItemTarget(const WheelMap& map, int item) {
  if (item < 0 || static_cast<std::size_t>(item) >= map.targets.size()) return nullptr;
  // The bodies in their order (the chart's ring, then the natal ring), the
  // added points, then the cusps from the first: the order of the lists,
  // not the order the drawing placed them in.
  const auto rank = [](const WheelTarget& t) {
    // Ranks compare as (kind, ring, index): body 3 on ring 0 is (0, 0, 3) and comes before body 1
    // on ring 1, (0, 1, 1). Cusps take ring 0 so that their index alone decides.
    const int kind = t.kind == WheelTarget::Kind::Body ? 0 : t.kind == WheelTarget::Kind::Point ? 1 : 2;
    return std::tuple(kind, kind == 2 ? 0 : t.ring, t.index);
  };
  std::vector<const WheelTarget*> order;
  order.reserve(map.targets.size());
  for (const WheelTarget& t : map.targets) order.push_back(&t);
  // Pointers are sorted, so the map keeps its drawing order; stable, so equal ranks stay in that
  // order and the numbering is the same on each call.
  std::stable_sort(order.begin(), order.end(),
                   [&](const WheelTarget* a, const WheelTarget* b) { return rank(*a) < rank(*b); });
  return order[static_cast<std::size_t>(item)];
}

QString WheelItemName(const WheelMap& map, int item) {
  // A negative number must stop here, as the cast below would turn it into a huge unsigned value.
  if (item < 0) return {};
  if (const WheelTarget* t = WheelItemTarget(map, item)) return TargetName(map, *t);
  const auto i = static_cast<std::size_t>(item) - map.targets.size();
  if (i < map.chords.size()) return ChordName(map, map.chords[i]);
  return {};
}

// Should be called before anything asks for the canvas's interface, because Qt keeps the first one
// it makes for an object. The static makes the factory be installed once however many canvases are
// marked.
void MarkAsWheel(CanvasWidget* surface) {
  static const bool installed = [] {
    QAccessible::installFactory(WheelFactory);
    return true;
  }();
  (void)installed;
  surface->setProperty(kWheelProperty, true);
  surface->setProperty(kItemProperty, -1);
}

// -1 stands for no current item, also on a canvas that was never marked.
int CurrentWheelItem(const CanvasWidget* surface) {
  const QVariant v = surface->property(kItemProperty);
  return v.isValid() ? v.toInt() : -1;
}

void SetCurrentWheelItem(CanvasWidget* surface, int item) {
  // Stored before the event is sent, so a reader asking for the focus in answer to it gets the new
  // item; stored as well when no reader is active.
  surface->setProperty(kItemProperty, item);
  const WheelMap* map = MapOf(surface);
  if (item < 0 || map == nullptr || !QAccessible::isActive()) return;
  QAccessibleInterface* wheel = QAccessible::queryAccessibleInterface(surface);
  if (wheel == nullptr) return;
  // Taking the items off the child count leaves the number of widgets: 45 children with 40 items
  // put item 3 at child 8, as child() expects.
  const int index = wheel->childCount() - WheelItemCount(*map) + item;
  QAccessibleEvent focus(surface, QAccessible::Focus);
  focus.setChild(index);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace xh
