#include "ui/wheel_answers.h"

#include <QEvent>
#include <QShortcut>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <cmath>

#include "chart/added_points.h"
#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/format.h"
#include "chart/tables.h"
#include "core/angle.h"
#include "ui/aspect_grid_window.h"
#include "picture/canvas_image.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "picture/qt_canvas.h"
#include "ui/term_names.h"
#include "ui/wheel_accessible.h"

namespace xh {

namespace {

// The names the lists use for the bodies (1..12) and the added points.
const char* const kBodyNames[13] = {"",     "太陽", "太陰", "水星", "金星", "火星", "木星",
                                    "土星", "天王", "海王", "冥王", "羅喉", "計都"};

QString TargetName(const WheelTarget& t) {
  if (t.kind == WheelTarget::Kind::Point)
    return QString::fromStdString(PointShortName(static_cast<AddedPoint>(t.index)));
  return QString::fromUtf8(kBodyNames[t.index >= 1 && t.index <= 12 ? t.index : 0]);
}

// "水瓶 15°43′": the sign's two characters, degrees and minutes as the
// lists round them.
QString SignDegreeText(double lonSigned) {
  const PositionParts p = SplitPositionParts(lonSigned);
  if (!p.finite) return QStringLiteral("－－");
  const QString sign = QString::fromUtf8(SignBranchText.data() + (p.sign - 1) * 9, 6);
  return QStringLiteral("%1 %2°%3′").arg(sign).arg(p.deg).arg(p.min, 2, 10, QLatin1Char('0'));
}

// "1°01′" of a speed in degrees a day, with its sign.
QString SpeedText(double perDay) {
  const double a = std::fabs(perDay);
  int deg = static_cast<int>(std::floor(a));
  int min = static_cast<int>(std::lround((a - deg) * 60));
  if (min == 60) {
    ++deg;
    min = 0;
  }
  return QStringLiteral("%1%2°%3′")
      .arg(perDay < 0 ? QStringLiteral("-") : QString())
      .arg(deg)
      .arg(min, 2, 10, QLatin1Char('0'));
}

// The aspect lines (not antiscia, not parallels) that name a body.
QStringList AspectLinesOf(const std::vector<std::string>& lines, const QString& name) {
  QStringList out;
  for (const std::string& l : lines) {
    const QString line = QString::fromStdString(l);
    if (line.contains(QStringLiteral("映")) || line.contains(QStringLiteral("緯照"))) continue;
    if (line.contains(name)) out << line.simplified();
  }
  return out;
}

// Widget pixels to the image's user units.
QPointF ToUnits(const CanvasWidget& w, QPointF p) {
  const CanvasScale& s = w.Image().Scale();
  const double kx = s.twipsPerUnitX * w.logicalDpiX() / 1440.0 * w.ViewScale();
  const double ky = s.twipsPerUnitY * w.logicalDpiY() / 1440.0 * w.ViewScale();
  return {(p.x() - w.ViewOrigin().x()) / kx, (p.y() - w.ViewOrigin().y()) / ky};
}

// The chosen target's highlight over the drawing: a transparent widget over
// the surface, under its lists, painting through the canvas.
class Overlay : public QWidget {
 public:
  Overlay(CanvasWidget* surface, WheelAnswers& answers, Form1& main)
      : QWidget(surface), surface_(surface), answers_(answers), main_(main) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("WheelHighlight"));
    lower();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const bool focused = surface_->hasFocus();
    if (!answers_.Chosen() && !answers_.ShownFigure() && !focused) return;
    resize(surface_->size());
    QPainter p(this);
    if (focused) PaintFocus(p);
    p.translate(surface_->ViewOrigin());
    p.scale(surface_->ViewScale(), surface_->ViewScale());
    CanvasScale s = surface_->Image().Scale();
    s.dpiX = surface_->logicalDpiX();
    s.dpiY = surface_->logicalDpiY();
    QtCanvas canvas(p, s, Qt::transparent);
    if (answers_.Chosen())
      DrawHighlight(canvas, main_.View().map, *answers_.Chosen(), ColoursOf(main_.View().look));
    if (const auto& f = answers_.ShownFigure())
      DrawFigure(canvas, main_.View().map, f->ring, f->bodies, f->lines, ColoursOf(main_.View().look));
  }

 private:
  // The wheel with the keyboard's focus: the focus frame about what is
  // shown of it, and a ring about the item the arrow keys stepped to (a
  // line along an aspect chord).
  void PaintFocus(QPainter& p) {
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = surface_->visibleRegion().boundingRect().adjusted(2, 2, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
    const WheelMap& map = main_.View().map;
    const int item = CurrentWheelItem(surface_);
    if (item < 0 || item >= WheelItemCount(map)) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(CanvasColour(ColoursOf(main_.View().look).highlight), 3));
    p.setBrush(Qt::NoBrush);
    if (const WheelTarget* t = WheelItemTarget(map, item)) {
      p.drawEllipse(surface_->ToWidget(t->markerX, t->markerY), 11, 11);
    } else {
      const WheelChord& c = map.chords[static_cast<std::size_t>(item) - map.targets.size()];
      p.drawLine(surface_->ToWidget(c.x1, c.y1), surface_->ToWidget(c.x2, c.y2));
    }
    p.restore();
  }

  CanvasWidget* surface_;
  WheelAnswers& answers_;
  Form1& main_;
};

// The chosen body's row and column in the aspect grid window (相位表):
// outlined in the highlight colour over its picture, through the canvas.
class GridMarks : public QWidget {
 public:
  GridMarks(AspectGridWindow* grid, WheelAnswers& answers, Form1& main)
      : QWidget(grid->Surface()), grid_(grid), answers_(answers), main_(main) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("GridMarks"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    CanvasWidget* surface = grid_->Surface();
    resize(surface->size());
    if (!answers_.Chosen()) return;
    const std::vector<CharacterBox> cells = MarkedGridCells(*grid_, *answers_.Chosen(),
                                                            main_.View().map.biWheel);
    if (cells.empty()) return;
    QPainter p(this);
    p.translate(surface->ViewOrigin());
    p.scale(surface->ViewScale(), surface->ViewScale());
    CanvasScale s = surface->Image().Scale();
    s.dpiX = surface->logicalDpiX();
    s.dpiY = surface->logicalDpiY();
    QtCanvas canvas(p, s, Qt::transparent);
    canvas.SetDrawWidth(2);
    const int colour = ColoursOf(main_.View().look).highlight;
    for (const CharacterBox& b : cells) {
      canvas.Line(b.x, b.y, b.x + b.width, b.y, colour);
      canvas.Line(b.x + b.width, b.y, b.x + b.width, b.y + b.height, colour);
      canvas.Line(b.x + b.width, b.y + b.height, b.x, b.y + b.height, colour);
      canvas.Line(b.x, b.y + b.height, b.x, b.y, colour);
    }
  }

 private:
  QPointer<AspectGridWindow> grid_;
  WheelAnswers& answers_;
  Form1& main_;
};

// Marks the chosen body in the open aspect grid window, if any.
void MarkGrid(WheelAnswers& answers, Form1& main) {
  AspectGridWindow* grid = AspectGridWindow::Current();
  if (grid == nullptr || grid->Surface() == nullptr) return;
  auto* marks = grid->Surface()->findChild<GridMarks*>(QStringLiteral("GridMarks"));
  if (marks == nullptr) {
    marks = new GridMarks(grid, answers, main);
    marks->show();
  }
  marks->resize(grid->Surface()->size());
  marks->raise();
  marks->update();
}

}  // namespace

std::vector<CharacterBox> MarkedGridCells(const AspectGridWindow& grid, const WheelTarget& t,
                                          bool biWheel) {
  std::vector<CharacterBox> out;
  if (t.kind != WheelTarget::Kind::Body || t.index < 1 || t.index > 10) return out;
  const AspectGrid& g = grid.Grid();
  const AspectGridPicture& pic = grid.Picture();
  const int i = t.index - 1;  // the grid's bodies 0..9 are the Sun to Pluto
  const int rows = static_cast<int>(g.rows.size()), cols = static_cast<int>(g.cols.size());
  const auto cell = [&](int r, int c) {
    out.push_back(
        {pic.left + c * pic.cellWidth, pic.top + r * pic.cellHeight, pic.cellWidth, pic.cellHeight});
  };
  if (!g.square) {
    // One chart's triangle: the natal chart's (or the single wheel's).
    if (i >= rows || (biWheel && t.ring == 0)) return out;
    for (int c = 0; c < i; ++c) cell(i, c);         // its row, left of the diagonal
    for (int r = i + 1; r < rows; ++r) cell(r, i);  // its column, below it
  } else if (biWheel && t.ring == 0 && i < rows) {
    for (int c = 0; c < cols; ++c) cell(i, c);  // an outer body: its row
  } else if (biWheel && t.ring == 1 && i < cols) {
    for (int r = 0; r < rows; ++r) cell(r, i);  // a natal body: its column
  }
  return out;
}

WheelAnswers::WheelAnswers(Form1& main) : QObject(&main), main_(main) {
  setObjectName(QStringLiteral("WheelAnswers"));
  CanvasWidget* surface = main.Surface();
  surface_ = surface;
  surface->setMouseTracking(true);
  surface->installEventFilter(this);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &main);
  esc->setContext(Qt::WindowShortcut);
  connect(esc, &QShortcut::activated, this, &WheelAnswers::Clear);
  overlay_ = new Overlay(surface, *this, main);
  overlay_->resize(surface->size());
  connect(surface, &CanvasWidget::painted, this, [this, surface] {
    if (overlay_) overlay_->resize(surface->size());
  });
  // A new drawing of the wheel ends the choice.
  surface->Image().onChange = [this, old = surface->Image().onChange] {
    if (old) old();
    SetCurrentWheelItem(static_cast<CanvasWidget*>(surface_), -1);
    figure_.reset();
    if (chosen_) {
      chosen_.reset();
      MarkRows();
      emit ChoiceCleared();
    }
  };
}

WheelAnswers* WheelAnswers::Of(Form1& main) {
  return main.findChild<WheelAnswers*>(QStringLiteral("WheelAnswers"));
}

const WheelTarget* WheelAnswers::TargetAt(QPointF widgetPos) const {
  const QPointF u = ToUnits(*main_.Surface(), widgetPos);
  return main_.View().map.Near(u.x(), u.y(), 5);
}

double WheelAnswers::Speed(int ring, int body) const {
  const WheelMap& map = main_.View().map;
  if (ring < 0 || ring > 1 || body < 1 || body > 12) return NAN;
  const double jd = map.ringJD[ring];
  if (!std::isfinite(jd)) return NAN;
  if (speedJD_[ring] != jd) {
    // The motion over a day about the moment, from the chart's own
    // ephemeris and options.
    ChartState before = main_.State(), after = main_.State();
    if (!ComputeBodiesAt(before, jd - 0.5).ok || !ComputeBodiesAt(after, jd + 0.5).ok) return NAN;
    for (std::size_t b = 1; b <= 11; ++b) {
      double d = std::fmod(std::fabs(after.PlanetLonSigned[b]) - std::fabs(before.PlanetLonSigned[b]),
                           360.0);
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      speeds_[ring][b] = d * map.speedFactor[ring];
    }
    speeds_[ring][12] = speeds_[ring][11];
    speedJD_[ring] = jd;
  }
  return speeds_[ring][static_cast<std::size_t>(body)];
}

QString WheelAnswers::Describe(const WheelTarget& t) const {
  const WheelMap& map = main_.View().map;
  QStringList lines;
  if (t.kind == WheelTarget::Kind::Cusp) {
    lines << tr("第 %1 宮起點").arg(t.index) << SignDegreeText(t.lonSigned);
    return lines.join(QLatin1Char('\n'));
  }
  const QString name = TargetName(t);
  const QString ring = map.biWheel ? (t.ring == 1 ? tr("內圈 (本命)") : tr("外圈")) : QString();
  lines << (ring.isEmpty() ? name : name + QLatin1Char(' ') + ring);
  QString position = SignDegreeText(t.lonSigned);
  if (t.lonSigned < 0) position += tr(" 逆行");
  lines << position;
  if (const int h = HouseOf(map.cusps, std::fabs(t.lonSigned)); h > 0) lines << tr("第 %1 宮").arg(h);
  if (t.kind == WheelTarget::Kind::Body) {
    const double v = Speed(t.ring, t.index);
    if (std::isfinite(v)) lines << tr("速度 每日 %1").arg(SpeedText(v));
  }
  // The aspects: of the chart's bodies as List3 lists them, of the natal
  // bodies of the inner ring among themselves.
  std::vector<std::string> aspects = t.ring == 0 ? main_.View().List3
                                                 : ListAspects(map.ringLon[1], main_.State().Orbs.chart);
  const QStringList mine = AspectLinesOf(aspects, name);
  if (!mine.isEmpty()) lines << tr("交角:") << mine;
  return lines.join(QLatin1Char('\n'));
}

void WheelAnswers::Choose(const WheelTarget* t) {
  if (t == nullptr || t->kind == WheelTarget::Kind::Cusp) {
    Clear();
    return;
  }
  chosen_ = *t;
  MarkRows();
  if (overlay_) {
    overlay_->resize(surface_->size());
    overlay_->update();
  }
  MarkGrid(*this, main_);
  emit BodyChosen(t->ring, static_cast<int>(t->kind), t->index);
}

void WheelAnswers::ShowFigure(Figure f) {
  figure_ = std::move(f);
  if (overlay_) {
    overlay_->resize(surface_->size());
    overlay_->update();
  }
}

void WheelAnswers::Clear() {
  const bool had = chosen_.has_value();
  chosen_.reset();
  figure_.reset();
  MarkRows();
  if (overlay_) overlay_->update();
  MarkGrid(*this, main_);
  if (had) emit ChoiceCleared();
}

// The chosen body's rows: its line in List1 (the chart's bodies and
// points) and its aspect lines in List3, in the highlight colours of the
// window's palette.
void WheelAnswers::MarkRows() {
  const QPalette pal = main_.List1->palette();
  QString name;
  int row = -1;
  if (chosen_ && chosen_->ring == 0) {
    name = TargetName(*chosen_);
    if (chosen_->kind == WheelTarget::Kind::Body && chosen_->index <= 11) row = chosen_->index - 1;
    if (chosen_->kind == WheelTarget::Kind::Point)
      for (int i = 11; i < main_.List1->count(); ++i)
        if (main_.List1->item(i)->text().startsWith(name)) row = i;
  } else if (chosen_) {
    name = TargetName(*chosen_);
  }
  const auto mark = [&](QListWidgetItem* item, bool on) {
    item->setData(Qt::BackgroundRole, on ? pal.brush(QPalette::Highlight) : QVariant());
    item->setData(Qt::ForegroundRole, on ? pal.brush(QPalette::HighlightedText) : QVariant());
  };
  for (int i = 0; i < main_.List1->count(); ++i) mark(main_.List1->item(i), i == row);
  for (int i = 0; i < main_.List3->count(); ++i) {
    QListWidgetItem* item = main_.List3->item(i);
    const QString text = item->text();
    mark(item, chosen_ && chosen_->ring == 0 && !text.contains(QStringLiteral("映")) &&
                   !text.contains(QStringLiteral("緯照")) && text.contains(name));
  }
}

// The arrow keys on the wheel step through its items (bodies, points,
// cusps, then the aspect chords), Home and End to the first and the last:
// the item's text is shown where it is and told to a screen reader as its
// focus. Enter or Space chooses the body stepped to, as a click does.
bool WheelAnswers::StepByKey(int key) {
  auto* surface = static_cast<CanvasWidget*>(surface_);
  const WheelMap& map = main_.View().map;
  const int count = WheelItemCount(map);
  if (count == 0) return false;
  const int at = CurrentWheelItem(surface);
  int next = at;
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down: next = at + 1 >= count ? 0 : at + 1; break;
    case Qt::Key_Left:
    case Qt::Key_Up: next = at <= 0 ? count - 1 : at - 1; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = count - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (const WheelTarget* t = WheelItemTarget(map, at)) {
        Choose(t);
        return true;
      }
      return false;
    default: return false;
  }
  SetCurrentWheelItem(surface, next);
  if (overlay_) overlay_->update();
  QPointF where;
  QString text;
  if (const WheelTarget* t = WheelItemTarget(map, next)) {
    where = surface->ToWidget(t->markerX, t->markerY);
    text = Describe(*t);
  } else {
    const WheelChord& c = map.chords[static_cast<std::size_t>(next) - map.targets.size()];
    where = surface->ToWidget((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
    text = WheelItemName(map, next);
  }
  QToolTip::showText(surface->mapToGlobal(where.toPoint()), text, surface);
  return true;
}

bool WheelAnswers::eventFilter(QObject* watched, QEvent* event) {
  QWidget* surface = surface_;
  if (watched == surface) {
    if (event->type() == QEvent::MouseMove) {
      const auto* m = static_cast<QMouseEvent*>(event);
      if (const WheelTarget* t = TargetAt(m->position()))
        QToolTip::showText(m->globalPosition().toPoint(), Describe(*t), surface);
      else QToolTip::hideText();
    } else if (event->type() == QEvent::MouseButtonPress) {
      const auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton) Choose(TargetAt(m->position()));
    } else if (event->type() == QEvent::KeyPress) {
      // Only the wheel's own keys: a key a list on it leaves reaches it too.
      if (surface->hasFocus() && StepByKey(static_cast<QKeyEvent*>(event)->key())) return true;
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && overlay_) {
      overlay_->update();
    } else if (event->type() == QEvent::Resize && overlay_) {
      overlay_->resize(surface->size());
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace xh
