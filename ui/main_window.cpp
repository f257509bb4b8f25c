#include "ui/main_window.h"
#include "ui/orb_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "civil/solar_term.h"
#include "chart/birth_input.h"
#include "chart/natal.h"
#include "predict/transit.h"
#include "ui/canvas_widget.h"
#include "ui/chart_document.h"
#include "ui/aspect_grid_window.h"
#include "ui/reading_window.h"
#include "ui/chart_library_window.h"
#include "ui/timeline_window.h"
#include "ui/transit_dialog.h"
#include "ui/solar_arc_window.h"
#include "ui/eclipse_window.h"
#include "ui/time_lords_window.h"
#include "ui/time_unknown_window.h"
#include "ui/relationship_dialog.h"
#include "ui/lunation_dialog.h"
#include "ui/lunation_periods_window.h"
#include "ui/save_dialog.h"
#include "ui/open_chart_dialog.h"
#include "ui/birth_dialog.h"
#include "ui/calendar_panel.h"
#include "ui/return_dialog.h"
#include "ui/chart_options_menu.h"
#include "ui/wheel_accessible.h"
#include "ui/wheel_answers.h"
#include "ui/help_window.h"
#include "ui/harmonic_dialog.h"
#include "ui/language.h"
#include "ui/last_chart.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/print_form.h"
#include "ui/export_picture.h"
#include "ui/step_bar.h"
#include "ui/window_places.h"
#include "wheel/pages.h"

namespace xh {

namespace {

// The controls' places on the page, twips: left, top, width, height.
struct TwipsPlace {
  double left, top, width, height;
};
constexpr TwipsPlace kList1Place{6480, 0, 3132, 2028};
constexpr TwipsPlace kList2Place{6480, 2040, 3132, 1488};
constexpr TwipsPlace kList3Place{6120, 3600, 3492, 3108};
constexpr TwipsPlace kLabel1Place{6120, 0, 252, 1932};
constexpr TwipsPlace kLabel2Place{6120, 2160, 252, 1092};
constexpr TwipsPlace kLabel3Place{5880, 4080, 252, 1572};
// The page the window shows: to the lists' right and bottom edges (the
// wheel ends above the bottom of List3), with a small margin.
constexpr double kPageRightTwips = 9612 + 60;
constexpr double kPageBottomTwips = 6708 + 60;
constexpr double kListPoints = 9;
constexpr double kLabelPoints = 12;
// The lists show every body and every cusp: at least this many lines.
constexpr int kBodyLines = 11;
constexpr int kCuspLines = 12;
constexpr double kZoomStep = 1.25;
// The picture of 匯出圖片: the wheel with its header and option lines, as
// the command line draws it (600 × 600 user units).
constexpr double kMainPictureUnits = 600;
constexpr double kZoomMin = 0.25;
constexpr double kZoomMax = 8;

// True when s has a character of the CJK scripts (written down the label
// one per line); other scripts (English) are turned a quarter instead.
bool HasCjk(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x2E80 && c.unicode() <= 0x9FFF) return true;
  return false;
}

// One character per line, for the labels that run down the window; a text
// in another script stays one line, which the label draws turned.
QString Vertical(const QString& s) {
  if (!HasCjk(s)) return s;
  QStringList chars;
  for (QChar c : s) chars << QString(c);
  return chars.join(QLatin1Char('\n'));
}

// A label of the lists: Chinese runs down it one character per line; a
// text in another script reads down it turned a quarter to the right, and
// its size hint is turned with it (LayOut fits the font to the height).
class SideLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override {
    return Turned() ? QLabel::sizeHint().transposed() : QLabel::sizeHint();
  }
  QSize minimumSizeHint() const override {
    return Turned() ? QLabel::minimumSizeHint().transposed() : QLabel::minimumSizeHint();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!Turned()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().window());
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.translate(width(), 0);
    p.rotate(90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  bool Turned() const {
    return !text().isEmpty() && !text().contains(QLatin1Char('\n')) && !HasCjk(text());
  }
};

QLabel* MakeVerticalLabel(QWidget* parent, const QString& text, bool whiteBackground) {
  auto* label = new SideLabel(Vertical(text), parent);
  label->setFont(MingFont(kLabelPoints));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  if (whiteBackground) {
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::white);
    label->setPalette(pal);
  }
  return label;
}

QListWidget* MakeList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setFont(MingFont(kListPoints));
  list->setUniformItemSizes(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

// Width a list needs to show its longest line whole, with its frame and,
// when the lines do not all fit in its height, the scroll bar.
int NeededWidth(const QListWidget* list) {
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth() + 4;
  const int rows = list->count() * std::max(1, list->sizeHintForRow(0));
  if (rows > list->height() - 2 * list->frameWidth()) {
    width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  }
  return width;
}

// Height of one line of a list in its current font, pixels.
int RowHeight(const QListWidget* list) {
  if (list->count() > 0) return std::max(1, list->sizeHintForRow(0));
  return QFontMetrics(list->font()).height() + 2;
}

// Lines a list shows without scrolling.
double VisibleRows(const QListWidget* list) {
  return (list->height() - 2.0 * list->frameWidth()) / RowHeight(list);
}

void FillList(QListWidget* box, const std::vector<std::string>& lines) {
  box->clear();
  for (const std::string& line : lines) box->addItem(QString::fromStdString(line));
}

// The status bar's note for a chart outside the years whose positions were
// checked, beside the solar term; empty otherwise. It waits for the solar
// term's label, so that it always stands after it.
void ShowUncheckedYearsNote(QMainWindow& w, bool outside) {
  if (w.findChild<QLabel*>(QStringLiteral("solarTerm")) == nullptr) return;
  auto* label = w.findChild<QLabel*>(QStringLiteral("uncheckedYears"));
  if (label == nullptr) {
    label = new QLabel(&w);
    label->setObjectName(QStringLiteral("uncheckedYears"));
    label->setFont(MingFont(10));
    label->setContentsMargins(16, 0, 0, 0);
    w.statusBar()->addWidget(label);
  }
  label->setText(outside ? QString::fromUtf8(kUncheckedYearsNote) : QString());
}

// The status bar: the solar term (節氣) of the chart's moment jd and how long
// ago it began, from the Sun of the list of terms (SolarTermAt). A
// label of its own, so that the menus' status tips do not wipe it; beside
// it the note of a chart drawn by source outside the checked years.
void ShowSolarTerm(QMainWindow& w, double jd, EphemerisSource source) {
  auto* label = w.findChild<QLabel*>(QStringLiteral("solarTerm"));
  if (label == nullptr) {
    label = new QLabel(&w);
    label->setObjectName(QStringLiteral("solarTerm"));
    label->setFont(MingFont(10));
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QCoreApplication::translate("xh::Form1", "按一下列出本年的二十四節氣"));
    label->installEventFilter(&w);
    LetStatusLabelShrink(label);
    w.statusBar()->addWidget(label);
  }
  ShowUncheckedYearsNote(w, NeedsUncheckedYearsNote(jd, source));
  SolarTerm term;
  if (SolarTermAt(jd, term) != SolarTermStatus::kOk) {
    label->clear();
    return;
  }
  const long hours = static_cast<long>(std::floor(term.days * 24));
  label->setText(QCoreApplication::translate("xh::Form1", "節氣: %1 (交節後 %2 日 %3 小時)")
                     .arg(QString::fromStdString(term.name))
                     .arg(hours / 24)
                     .arg(hours % 24));
}

// A key and the platform's standard keys for the same command, each once
// (a key bound twice to one entry would be ambiguous and do nothing).
QList<QKeySequence> Keys(const QKeySequence& key, QKeySequence::StandardKey standard) {
  QList<QKeySequence> keys{key};
  for (const QKeySequence& k : QKeySequence::keyBindings(standard)) {
    if (!keys.contains(k)) keys << k;
  }
  return keys;
}

std::vector<std::string> ListTexts(const QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

// The main window's page on paper: the drawing through the canvas at its
// real size (or smaller to fit the paper), the labels and every line of the
// three lists at their places. A list longer than its box pushes the next
// one down; the aspects run on over as many pages as they need, in their
// column. chartLines (PrintedChartLines) go at the drawing's lower left.
bool PaintMainPage(QPainter& painter, QPagedPaintDevice& device, const CanvasImage& image,
                   const std::vector<std::string> (&lists)[3],
                   const std::vector<std::string>& chartLines) {
  const TwipsPlace places[3] = {kList1Place, kList2Place, kList3Place};
  const TwipsPlace labelPlaces[3] = {kLabel1Place, kLabel2Place, kLabel3Place};
  const char* const labels[3] = {QT_TRANSLATE_NOOP("xh::Form1", "各行星所在的位置"),
                                 QT_TRANSLATE_NOOP("xh::Form1", "各宮起點"),
                                 QT_TRANSLATE_NOOP("xh::Form1", "行星交角狀況")};
  constexpr double kInsetTwips = 60;  // the list's frame and margin

  PrintedPages measure(painter, device);
  double right = kPageRightTwips;
  for (int i = 0; i < 3; ++i) {
    for (const std::string& line : lists[i])
      right = std::max(right, places[i].left + kInsetTwips + measure.TextWidth(line, kListPoints) + 120);
  }
  // As large as the paper takes it (at most twice the window's size), so
  // that wheel and lists fill the page rather than half of it.
  const double scale = std::min({2.0, measure.Width() / right, measure.Height() / kPageBottomTwips});
  PrintedPages pages(painter, device, scale);
  pages.Image(image, 0, 0);
  constexpr double kDrawingBottom = 600;  // user units, where the drawing's option lines end
  PrintLinesAbove(pages, kDrawingBottom * kMainTwipsPerUnitY, chartLines);

  const double line = pages.LineHeight(kListPoints);
  const double labelLine = pages.LineHeight(kLabelPoints);
  double y = 0;
  for (int i = 0; i < 3; ++i) {
    const TwipsPlace& p = places[i];
    y = std::max(y, p.top);
    // The label keeps its place beside the start of its list, one
    // character per line.
    const QString label = QCoreApplication::translate("xh::Form1", labels[i]);
    double ly = y + labelPlaces[i].top - p.top;
    for (QChar c : label) {
      pages.Text(labelPlaces[i].left, ly, QString(c).toStdString(), kLabelPoints);
      ly += labelLine;
    }
    for (const std::string& text : lists[i]) {
      if (y + line > pages.Height()) {
        if (!pages.NewPage()) return false;
        y = 0;
      }
      pages.Text(p.left + kInsetTwips, y, text, kListPoints);
      y += line;
    }
    y += line / 2;
  }
  return true;
}

}  // namespace

Form1::Form1(ChartState& state, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      document_(new ChartDocument(this)),
      scroll_(new QScrollArea(this)),
      canvas_(new CanvasWidget(kMainTwipsPerUnitX, kMainTwipsPerUnitY, Qt::white)),
      view_(canvas_->Image()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(tr("星衡占星程式"));
  // The title names the chart drawn and how (本命盤, 流年星法 …, 合盤 …).
  connect(document_, &ChartDocument::MainViewChanged, this,
          [this] { setWindowTitle(ChartDocument::Title(tr("星衡占星程式"), document_->MainView())); });
  // The surface fills the window; zoomed in past the window's size it
  // scrolls.
  scroll_->setObjectName(QStringLiteral("View"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette white = scroll_->palette();
  white.setColor(QPalette::Window, Qt::white);
  scroll_->setPalette(white);
  scroll_->setWidget(canvas_);
  scroll_->installEventFilter(this);
  // The wheel, not the view around it, takes the focus by Tab: a screen
  // reader finds its bodies, cusps and aspects below it, the arrow keys
  // step through them (ui/wheel_accessible.h).
  scroll_->setFocusPolicy(Qt::NoFocus);
  canvas_->setFocusPolicy(Qt::StrongFocus);
  MarkAsWheel(canvas_);  // before anything asks for its interface
  canvas_->setAccessibleName(tr("星盤"));
  setCentralWidget(scroll_);
  // Never smaller than the page at the window's own size: the restored
  // window shows it whole at scale 1, as it always has.
  scroll_->setMinimumSize(TwipsToPixels(this, kPageRightTwips),
                          TwipsToPixels(this, kPageBottomTwips, true));
  BuildMenus();
  BuildZoomEntries();
  BuildControls();
  ApplyWheelLookColours(*this);
  // Hovering and clicking the wheel.
  new WheelAnswers(*this);
  // The step bar over the chart: the chart, or a bi-wheel's moving chart,
  // a minute to a year back or forward.
  stepBar_ = new StepBar(*this);
  menuBar()->setCornerWidget(stepBar_, Qt::TopRightCorner);
  // The four pillars beside the chart; the status bar repeats them.
  pillars_ = new PillarsPanel(this);
  addDockWidget(Qt::RightDockWidgetArea, pillars_);
  // 檢視 > 四柱面板 shows or hides the panel, remembered: on a small screen
  // the chart and its lists get its width (the status bar keeps the pillars).
  QAction* pillarsEntry = pillars_->toggleViewAction();
  pillarsEntry->setObjectName(QStringLiteral("PillarsPanelEntry"));
  pillarsEntry->setText(tr("四柱面板"));
  ViewMenu->addSeparator();
  ViewMenu->addAction(pillarsEntry);
  const bool pillarsShown = QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
                                .value(QStringLiteral("View/PillarsPanel"), true)
                                .toBool();
  if (!pillarsShown) pillars_->hide();
  // Written when the choice changes, not when the panel comes up with the
  // window as remembered (the settings file is not written at every start),
  // nor when it is hidden with the window it is in (no choice either).
  connect(pillarsEntry, &QAction::toggled, this, [this, remembered = pillarsShown](bool shown) mutable {
    if (closing_ || shown == remembered) return;
    remembered = shown;
    QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
        .setValue(QStringLiteral("View/PillarsPanel"), shown);
  });
  auto* pillarsLabel = new QLabel(this);
  pillarsLabel->setObjectName(QStringLiteral("pillars"));
  pillarsLabel->setFont(MingFont(10));
  LetStatusLabelShrink(pillarsLabel);
  statusBar()->addPermanentWidget(pillarsLabel);
  connect(pillars_, &PillarsPanel::PillarsChanged, pillarsLabel, [this, pillarsLabel](const QString& t) {
    pillarsLabel->setText(t.isEmpty() ? QString() : tr("四柱: ") + t);
    FitStatusBar();
  });
  // Laid out at once at the size it is first shown at (ShowMainWindow: the
  // screen's working area), so that the lists and labels are measured in
  // the fonts they are drawn in rather than first at a size never shown.
  if (const QScreen* screen = this->screen(); screen != nullptr)
    setGeometry(screen->availableGeometry());
  else resize(TwipsToPixels(this, 9516), TwipsToPixels(this, 6528, true));
  layout()->activate();
  LayOut();
  // The dialogs and result windows stay above the main window, open
  // centred on it below its menu bar and keep their places.
  new WindowPlaces(*this);
}

Form1::~Form1() {
  // The dialogs are windows of their own; they go with the main window.
  delete form4_.data();
  delete form8_.data();
  // The panel goes with the window: that is no choice to remember.
  pillars_->toggleViewAction()->disconnect(this);
}

void Form1::closeEvent(QCloseEvent* event) {
  closing_ = true;
  // Its size and place (maximised or not) for the next start.
  QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
      .setValue(QStringLiteral("Windows/Form1"), saveGeometry());
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible()) w->close();
  }
  event->accept();
}

void Form1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  Label1->setText(Vertical(tr("各行星所在的位置")));
  Label2->setText(Vertical(tr("各宮起點")));
  Label3->setText(Vertical(tr("行星交角狀況")));
  NameLists();
  canvas_->setAccessibleName(tr("星盤"));
  // The chart drawn is named again in the new language where its name can be
  // made again: the natal chart, and a transit or progression from its request.
  const ResultSource& view = document_->MainView();
  if (document_->Moving()) {
    // The bi-wheel drawn again at the same moment: its lists and header in
    // the language of the listings now (the chart as it was if it fails).
    TransitRequest run = *document_->Moving();
    std::vector<ContactRow> rows;
    const ChartState before = state_;
    if (ComputeTransitChart(state_, run, view_, rows).ok()) RefreshLists();
    else state_ = before;
    document_->SetMainView(ChartDocument::TransitTechnique(*document_->Moving()), view.second,
                           document_->Moving(), view.personal);
  } else if (!natalTechnique_.isEmpty() && view.technique == natalTechnique_) {
    // The natal chart made again from its birth data: its lists and header
    // in the language of the listings now (the same chart, the same numbers).
    if (!ComputeNatal().ok) {
      natalTechnique_ = tr("本命盤");
      document_->SetMainView(natalTechnique_, view.second, {}, view.personal);
    }
  } else {
    document_->RenameMainView();  // a return, harmonic, 合盤, relationship chart …
  }
  setWindowTitle(ChartDocument::Title(tr("星衡占星程式"), document_->MainView()));
  if (pillars_ != nullptr) pillars_->toggleViewAction()->setText(tr("四柱面板"));
}

CanvasImage& Form1::Image() { return canvas_->Image(); }

void Form1::BuildMenus() {
  auto entry = [](QMenu* menu, QAction*& action, const char* name, const char* caption) {
    action = menu->addAction(QString());
    SetTranslatedText(action, "xh::Form1", caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
  };
  Data = menuBar()->addMenu(QString());
  SetTranslatedText(Data->menuAction(), "xh::Form1", QT_TR_NOOP("輸入資料"));
  Data->setObjectName(QStringLiteral("Data"));
  entry(Data, DataInput, "DataInput", QT_TR_NOOP("輸入命盤"));
  entry(Data, SaveChart, "SaveChart", QT_TR_NOOP("儲存命盤"));
  FileManage = menuBar()->addMenu(QString());
  SetTranslatedText(FileManage->menuAction(), "xh::Form1", QT_TR_NOOP("檔案"));
  FileManage->setObjectName(QStringLiteral("FileManage"));
  entry(FileManage, Chart, "Chart", QT_TR_NOOP("開啟命盤"));
  entry(FileManage, ChartLibrary, "ChartLibrary", QT_TR_NOOP("命盤資料庫"));
  RecentCharts = FileManage->addMenu(QString());
  SetTranslatedText(RecentCharts->menuAction(), "xh::Form1", QT_TR_NOOP("最近開啟的命盤"));
  RecentCharts->menuAction()->setObjectName(QStringLiteral("RecentCharts"));
  entry(FileManage, PrintChart, "PrintChart", QT_TR_NOOP("列印"));
  QAction* exportPicture = nullptr;
  entry(FileManage, exportPicture, "ExportPicture", QT_TR_NOOP("匯出圖片"));
  entry(FileManage, ExitProgram, "ExitProgram", QT_TR_NOOP("離開本程式"));
  Display = menuBar()->addMenu(QString());
  SetTranslatedText(Display->menuAction(), "xh::Form1", QT_TR_NOOP("展示"));
  Display->setObjectName(QStringLiteral("Display"));
  entry(Display, Harmonics, "Harmonics", QT_TR_NOOP("數律圖"));
  entry(Display, NatalChart, "NatalChart", QT_TR_NOOP("本命盤"));
  entry(Display, syna, "syna", QT_TR_NOOP("合盤"));
  entry(Display, synaLibrary, "synaLibrary", QT_TR_NOOP("合盤 (命盤資料庫)"));
  QAction* relationship = nullptr;
  entry(Display, relationship, "Relationship", QT_TR_NOOP("關係盤"));
  entry(Display, Lunation, "Lunation", QT_TR_NOOP("朔望計算"));
  QAction* eclipses = nullptr;
  entry(Display, eclipses, "Eclipses", QT_TR_NOOP("日月食表"));
  QAction* aspectGrid = nullptr;
  entry(Display, aspectGrid, "AspectGrid", QT_TR_NOOP("相位表"));
  QAction* readings = nullptr;
  entry(Display, readings, "Readings", QT_TR_NOOP("星盤分析"));
  AddChartOptionItems(*this, Display);
  AddOrbSettingsItem(*this, Display);
  Display->addSeparator();
  AddLanguageMenu(*this, Display);
  Solunar = menuBar()->addMenu(QString());
  SetTranslatedText(Solunar->menuAction(), "xh::Form1", QT_TR_NOOP("推運"));
  Solunar->setObjectName(QStringLiteral("Solunar"));
  entry(Solunar, SolarReturn, "SolarReturn", QT_TR_NOOP("太陽返照"));
  entry(Solunar, LunarReturn, "LunarReturn", QT_TR_NOOP("太陰返照"));
  entry(Solunar, Transit, "Transit", QT_TR_NOOP("流年星法"));
  entry(Solunar, Second_Direction, "Second_Direction", QT_TR_NOOP("次限法"));
  QAction* tertiary = nullptr;
  entry(Solunar, tertiary, "Tertiary", QT_TR_NOOP("三限法"));
  QAction* solarArc = nullptr;
  entry(Solunar, solarArc, "SolarArc", QT_TR_NOOP("太陽弧"));
  entry(Solunar, plunation, "plunation", QT_TR_NOOP("大運法"));
  QAction* timeline = nullptr;
  entry(Solunar, timeline, "Timeline", QT_TR_NOOP("流年時間表"));
  QAction* profections = nullptr;
  entry(Solunar, profections, "Profections", QT_TR_NOOP("小限"));
  QAction* firdaria = nullptr;
  entry(Solunar, firdaria, "Firdaria", QT_TR_NOOP("法達"));
  QAction* timeUnknown = nullptr;
  entry(Solunar, timeUnknown, "TimeUnknown", QT_TR_NOOP("時辰不詳"));
  Help = menuBar()->addMenu(QString());
  SetTranslatedText(Help->menuAction(), "xh::Form1", QT_TR_NOOP("說明"));
  Help->setObjectName(QStringLiteral("Help"));
  entry(Help, UseIndex, "UseIndex", QT_TR_NOOP("使用說明"));
  entry(Help, acknowledge, "acknowledge", QT_TR_NOOP("致謝"));

  Connect(DataInput, [this] { ShowBirthDataDialog(); });
  Connect(PrintChart, [this] { PrintChartImage(); });
  Connect(exportPicture, [this] {
    ChooseAndExportPicture(this, Image(), kMainPictureUnits, kMainPictureUnits,
                           QString::fromStdString(state_.PersonName));
  });
  Connect(ExitProgram, [this] { close(); });
  Connect(NatalChart, [this] { RedisplayNatalChart(); });
  Connect(UseIndex, [this] { ShowHelp(); });
  Connect(acknowledge, [this] { ShowAcknowledgement(); });
  Connect(SaveChart, [this] { Form12::Open(*this); });
  Connect(Chart, [this] { Form3::Open(*this, false); });
  Connect(syna, [this] { Form3::Open(*this, true); });
  Connect(ChartLibrary, [this] { ChartLibraryWindow::Open(*this); });
  Connect(synaLibrary, [this] { ChartLibraryWindow::Open(*this)->ForSynastry(); });
  InstallRecentChartsMenu(*this, RecentCharts);
  AddReopenLastChartItem(*this, FileManage);
  FileManage->insertAction(PrintChart, FileManage->actions().last());
  Connect(Harmonics, [this] { Form9::Open(*this); });
  Connect(SolarReturn, [this] { Form6::Open(*this, false); });
  Connect(LunarReturn, [this] { Form6::Open(*this, true); });
  Connect(Transit, [this] { Form10::Open(*this, false); });
  Connect(Second_Direction, [this] { Form10::Open(*this, true); });
  Connect(tertiary, [this] { Form10::Open(*this, kTechniqueTertiary); });
  Connect(solarArc, [this] { SolarArcDialog::Open(*this); });
  Connect(relationship, [this] { RelationshipDialog::Open(*this); });
  WatchRelationshipSecond(*this);
  Connect(Lunation, [this] { Form11::Open(*this); });
  Connect(eclipses, [this] { EclipseWindow::Open(*this); });
  Connect(plunation, [this] { Form2::ShowPeriods(*this); });
  Connect(timeline, [this] { TimelineWindow::Open(*this); });
  Connect(profections, [this] { TimeLordsWindow::Open(*this, TimeLordsWindow::Kind::Profections); });
  Connect(firdaria, [this] { TimeLordsWindow::Open(*this, TimeLordsWindow::Kind::Firdaria); });
  Connect(timeUnknown, [this] { TimeUnknownWindow::Open(*this); });
  Connect(aspectGrid, [this] { AspectGridWindow::ShowNatal(*this); });
  Connect(readings, [this] { ReadingWindow::ShowNatal(*this); });
}

// 放大, 縮小 and 符合視窗 with the usual keys (Ctrl+= and Ctrl++, Ctrl+-,
// Ctrl+0), in a menu of their own.
void Form1::BuildZoomEntries() {
  ViewMenu = menuBar()->addMenu(QString());
  SetTranslatedText(ViewMenu->menuAction(), "xh::Form1", QT_TR_NOOP("檢視"));
  ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
  ZoomInEntry = ViewMenu->addAction(QString());
  SetTranslatedText(ZoomInEntry, "xh::Form1", QT_TR_NOOP("放大"));
  ZoomInEntry->setObjectName(QStringLiteral("ZoomIn"));
  ZoomInEntry->setShortcuts(Keys(QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn));
  ZoomOutEntry = ViewMenu->addAction(QString());
  SetTranslatedText(ZoomOutEntry, "xh::Form1", QT_TR_NOOP("縮小"));
  ZoomOutEntry->setObjectName(QStringLiteral("ZoomOut"));
  ZoomOutEntry->setShortcuts(Keys(QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence::ZoomOut));
  ZoomFitEntry = ViewMenu->addAction(QString());
  SetTranslatedText(ZoomFitEntry, "xh::Form1", QT_TR_NOOP("符合視窗"));
  ZoomFitEntry->setObjectName(QStringLiteral("ZoomFit"));
  ZoomFitEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  for (QAction* a : {ZoomInEntry, ZoomOutEntry, ZoomFitEntry}) a->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(ZoomInEntry, &QAction::triggered, this, [this] { ZoomIn(); });
  QObject::connect(ZoomOutEntry, &QAction::triggered, this, [this] { ZoomOut(); });
  QObject::connect(ZoomFitEntry, &QAction::triggered, this, [this] { ZoomToFit(); });
}

void Form1::BuildControls() {
  List1 = MakeList(canvas_);
  List1->setObjectName(QStringLiteral("List1"));
  List2 = MakeList(canvas_);
  List2->setObjectName(QStringLiteral("List2"));
  List3 = MakeList(canvas_);
  List3->setObjectName(QStringLiteral("List3"));
  Label1 = MakeVerticalLabel(canvas_, tr("各行星所在的位置"), true);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = MakeVerticalLabel(canvas_, tr("各宮起點"), false);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = MakeVerticalLabel(canvas_, tr("行星交角狀況"), false);
  Label3->setObjectName(QStringLiteral("Label3"));
  NameLists();
}

// The lists' names for a screen reader: their labels' texts in one line
// (the labels run down the window one character per line).
void Form1::NameLists() {
  List1->setAccessibleName(tr("各行星所在的位置"));
  List2->setAccessibleName(tr("各宮起點"));
  List3->setAccessibleName(tr("行星交角狀況"));
}

double Form1::ViewScale() const { return canvas_->ViewScale(); }

void Form1::ZoomIn() {
  zoom_ = std::min(kZoomMax, zoom_ * kZoomStep);
  LayOut();
}

void Form1::ZoomOut() {
  zoom_ = std::max(kZoomMin, zoom_ / kZoomStep);
  LayOut();
}

void Form1::ZoomToFit() {
  zoom_ = 1;
  LayOut();
}

void Form1::Connect(QAction* entry, std::function<void()> handler) {
  entry->setEnabled(true);
  QObject::connect(entry, &QAction::triggered, this, [h = std::move(handler)] { h(); });
}

void Form1::ShowChartSolarTerm(double jd) {
  ShowSolarTerm(*this, jd, state_.Source);
  FitStatusBar();
}

void Form1::ShowBirthPillars() { pillars_->ShowBirth(state_); }

// A window that is not maximised grows as wide as its status bar's texts
// need, so that none of them is cut off.
void Form1::FitStatusBar() {
  if (isMaximized() || isFullScreen()) return;
  const int needed = statusBar()->sizeHint().width();
  if (needed > width()) resize(needed, height());
}

// A resize of the view lays the page out again; a click on the status
// bar's term lists the year's terms.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::Resize) LayOut();
  if (event->type() == QEvent::MouseButtonRelease &&
      watched->objectName() == QStringLiteral("solarTerm") &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    pillars_->ShowTerms();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form1::RefreshLists() {
  FillList(List1, view_.List1);
  FillList(List2, view_.List2);
  FillList(List3, view_.List3);
  LayOut();
  ShowEphemerisStatus(*this, state_.Options, state_.Source,
                      state_.HouseNote.empty() ? state_.NatalHouseNote : state_.HouseNote);
  // A predictive chart of a moment outside the checked years, or around
  // such a natal chart; the natal and lunation charts set it again from
  // their own moment with the solar term.
  ShowUncheckedYearsNote(*this, NeedsUncheckedYearsNote(state_.ChartJD, state_.Source) ||
                                    NeedsUncheckedYearsNote(state_.NatalJD, state_.NatalSource));
}

// The page at the largest scale that fits the window (times the zoom),
// centred: the drawing through the surface's view transform, the lists and
// labels at their places and font sizes times the same scale. The lists'
// font is smaller where that is needed to show every body and every cusp.
// Where a line is longer than a list is wide, the three lists grow to the
// right to a common edge (the page grows with them), so no position, cusp
// or aspect is cut off.
void Form1::LayOut() {
  if (layingOut_) return;
  layingOut_ = true;
  const double pxX = logicalDpiX() / 1440.0, pxY = logicalDpiY() / 1440.0;
  const QSize avail = scroll_->maximumViewportSize();
  const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  double pageW = kPageRightTwips * pxX;
  const double pageH = kPageBottomTwips * pxY;
  QListWidget* lists[] = {List1, List2, List3};
  for (int pass = 0; pass < 3; ++pass) {
    const double fit = std::max(0.05, std::min(avail.width() / pageW, avail.height() / pageH));
    const double k = fit * zoom_;
    const QSize content(static_cast<int>(std::ceil(pageW * k)), static_cast<int>(std::ceil(pageH * k)));
    // Zoomed in, the surface scrolls; a scroll bar takes its room from the
    // other direction.
    QSize room = avail;
    if (content.height() > avail.height()) room.rwidth() -= bar;
    if (content.width() > room.width()) room.rheight() -= bar;
    if (content.height() > room.height() && room.width() == avail.width()) room.rwidth() -= bar;
    const QSize size = content.expandedTo(room);
    const QPointF origin((size.width() - pageW * k) / 2, (size.height() - pageH * k) / 2);
    canvas_->resize(size);
    canvas_->SetView(k, origin);
    const auto place = [&](QWidget* w, const TwipsPlace& p) {
      const int left = static_cast<int>(std::lround(origin.x() + p.left * pxX * k));
      const int top = static_cast<int>(std::lround(origin.y() + p.top * pxY * k));
      const int right = static_cast<int>(std::lround(origin.x() + (p.left + p.width) * pxX * k));
      const int bottom = static_cast<int>(std::lround(origin.y() + (p.top + p.height) * pxY * k));
      w->setGeometry(left, top, right - left, bottom - top);
    };
    place(List1, kList1Place);
    place(List2, kList2Place);
    place(List3, kList3Place);
    place(Label1, kLabel1Place);
    place(Label2, kLabel2Place);
    place(Label3, kLabel3Place);
    // The labels' characters in their places' heights (a font's lines can
    // be taller than its size).
    // A turned label (English) fits its line's height to the width too.
    for (QLabel* l : {Label1, Label2, Label3}) {
      double points = kLabelPoints * k;
      l->setFont(MingFont(points));
      const bool turned = !HasCjk(l->text());
      const auto ratio = [l, turned] {
        const QSize hint = l->sizeHint();
        double r = double(l->height()) / hint.height();
        if (turned) r = std::min(r, double(l->width()) / hint.width());
        return r;
      };
      for (int i = 0; i < 12 && ratio() < 1 && points > 4; ++i) {
        points *= std::max(0.8, std::min(0.98, ratio()));
        l->setFont(MingFont(points));
      }
    }
    FitListFont(kListPoints * k);
    const int pageRight = static_cast<int>(std::lround(origin.x() + pageW * k));
    int right = pageRight;
    for (QListWidget* l : lists) right = std::max(right, l->x() + NeededWidth(l));
    for (QListWidget* l : lists) {
      l->resize(right - l->x(), l->height());
      l->viewport()->update();
    }
    if (right <= pageRight) break;
    pageW = (right - origin.x()) / k + 1;
  }
  layingOut_ = false;
}

// The largest list font up to maxPoints at which List1 shows every body
// and List2 every cusp without scrolling.
void Form1::FitListFont(double maxPoints) {
  constexpr double kMinPoints = 4;
  double points = std::max(kMinPoints, maxPoints);
  const auto setAll = [this](double pt) {
    const QFont font = MingFont(pt);
    for (QListWidget* l : {List1, List2, List3}) l->setFont(font);
  };
  for (int i = 0; i < 12; ++i) {
    setAll(points);
    const double room = std::min(VisibleRows(List1) / std::max(kBodyLines, List1->count()),
                                 VisibleRows(List2) / std::max(kCuspLines, List2->count()));
    if (room >= 1 || points <= kMinPoints) return;
    points = std::max(kMinPoints, points * std::min(0.97, room));
  }
}

void Form1::ShowMainWindow() {
  if (isVisible()) return;
  closing_ = false;
  if (!shownOnce_) {
    shownOnce_ = true;
    // Where it was left at the last run (kept on a screen there is now);
    // maximised the first time.
    const QByteArray saved = QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng"))
                                 .value(QStringLiteral("Windows/Form1"))
                                 .toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved)) {
      show();
      return;
    }
    // The screen's working area first, for a desktop without a window
    // manager that maximises.
    if (const QScreen* screen = this->screen(); screen != nullptr)
      setGeometry(screen->availableGeometry());
    showMaximized();
  } else {
    show();
  }
}

EphemerisStatus Form1::ComputeNatal() {
  EphemerisStatus status = ShowNatalChart(state_, view_);
  if (status.ok) {
    RefreshLists();
    ShowSolarTerm(*this, state_.NatalJD, state_.NatalSource);
    ShowBirthPillars();
    document_->SetNatal(state_);
    natalTechnique_ = tr("本命盤");
    document_->SetMainView(natalTechnique_);
    emit NatalComputed();
  }
  return status;
}

bool Form1::ComputeNatalChart() {
  const EphemerisStatus status = ComputeNatal();
  if (!status.ok) {
    ShowErrorMessage(this, QString::fromStdString(status.message));
    return false;
  }
  ShowMainWindow();
  return true;
}

void Form1::RedisplayNatalChart() {
  ShowMainWindow();
  ShowNatalRedisplay(state_, view_);
  RefreshLists();
  ShowSolarTerm(*this, state_.NatalJD, state_.NatalSource);
  ShowBirthPillars();
  natalTechnique_ = tr("本命盤");
  document_->SetMainView(natalTechnique_);
}

Form4* Form1::BirthDataDialog() {
  if (form4_.isNull()) {
    form4_ = new Form4(*this);
    // It opens on the chart worked on, to be corrected or rectified.
    if (!state_.BirthMinute.IsEmpty()) form4_->SetFields(BirthFieldsOf(state_));
  }
  return form4_;
}

Form4* Form1::OpenBirthDataDialog() const {
  return form4_.isNull() || !form4_->isVisible() ? nullptr : form4_.data();
}

Form4* Form1::ShowBirthDataDialog() {
  Form4* f = BirthDataDialog();
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

Form8* Form1::ShowHelp() {
  if (form8_.isNull()) {
    form8_ = new Form8(this);
    form8_->PrintHelp();
  }
  form8_->show();
  form8_->raise();
  form8_->activateWindow();
  return form8_;
}

void Form1::ShowAcknowledgement() { ShowHelp()->PrintAcknowledgement(); }

// On paper the drawing's lower left names the chart(s) and the technique
// drawn, then the ephemeris and house system where the drawing does not.
std::vector<std::string> Form1::PrintedLines() const {
  std::vector<std::string> lines = ChartDocument::PrintedSourceLines(document_->MainView());
  for (std::string& l : PrintedChartLines(state_.Options, state_.Source)) lines.push_back(std::move(l));
  return lines;
}

void Form1::PrintChartImage() {
  const std::vector<std::string> lists[3] = {ListTexts(List1), ListTexts(List2), ListTexts(List3)};
  const std::vector<std::string> chartLines = PrintedLines();
  PrintPages(
      this, windowTitle(),
      [&](QPainter& painter, QPagedPaintDevice& device) {
        return PaintMainPage(painter, device, Image(), lists, chartLines);
      },
      PageHeading(windowTitle(), state_));
}

bool Form1::ExportChartPicture(const QString& path, double scale) {
  return ExportPicture(this, Image(), kMainPictureUnits, kMainPictureUnits, path, scale);
}

bool Form1::SaveChartPdf(const QString& path) {
  const std::vector<std::string> lists[3] = {ListTexts(List1), ListTexts(List2), ListTexts(List3)};
  const std::vector<std::string> chartLines = PrintedLines();
  return SavePagesPdf(
      path, windowTitle(),
      [&](QPainter& painter, QPagedPaintDevice& device) {
        return PaintMainPage(painter, device, Image(), lists, chartLines);
      },
      nullptr, PageHeading(windowTitle(), state_));
}

}  // namespace xh
