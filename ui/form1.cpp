#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "civil/solar_term.h"
#include "ui/birth_input.h"
#include "ui/canvas_widget.h"
#include "ui/form10.h"
#include "ui/form11.h"
#include "ui/form2.h"
#include "ui/form12.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form6.h"
#include "ui/form8.h"
#include "ui/form9.h"
#include "ui/look.h"
#include "ui/messages.h"
#include "ui/print_form.h"
#include "wheel/pages.h"

namespace xh {

namespace {

// One character per line, for the labels that run down the window.
QString Vertical(const QString& s) {
  QStringList chars;
  for (QChar c : s) chars << QString(c);
  return chars.join(QLatin1Char('\n'));
}

QLabel* MakeVerticalLabel(QWidget* parent, const char* text, bool whiteBackground) {
  auto* label = new QLabel(Vertical(QString::fromUtf8(text)), parent);
  label->setFont(MingFont(12));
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
  list->setFont(MingFont(9));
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

void FillList(QListWidget* box, const std::vector<std::string>& lines) {
  box->clear();
  for (const std::string& line : lines) box->addItem(QString::fromStdString(line));
}

// The status bar: the solar term (節氣) in which the chart's Sun (sunLon at
// jd) stands and how long ago it began, found on the chart's own Sun. A
// label of its own, so that the menus' status tips do not wipe it.
void ShowSolarTerm(QMainWindow& w, double jd, double sunLon) {
  auto* label = w.findChild<QLabel*>(QStringLiteral("solarTerm"));
  if (label == nullptr) {
    label = new QLabel(&w);
    label->setObjectName(QStringLiteral("solarTerm"));
    label->setFont(MingFont(10));
    w.statusBar()->addWidget(label);
  }
  SolarTerm term;
  if (SolarTermAt(jd, sunLon, term) != SolarTermStatus::kOk) {
    label->clear();
    return;
  }
  const long hours = static_cast<long>(std::floor(term.days * 24));
  label->setText(QString::fromUtf8("節氣: %1 (交節後 %2 日 %3 小時)")
                     .arg(QString::fromStdString(term.name))
                     .arg(hours / 24)
                     .arg(hours % 24));
}

}  // namespace

Form1::Form1(ChartState& state, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      canvas_(new CanvasWidget(kMainTwipsPerUnitX, kMainTwipsPerUnitY, Qt::white, this)),
      view_(canvas_->Image()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8("星衡占星程式"));
  setCentralWidget(canvas_);
  BuildMenus();
  BuildControls();
  // The drawing surface is never smaller than the lists reach, so no list
  // is cut off when the window is not maximised; the restored size grows
  // to that where needed.
  const QRect lists = List1->geometry().united(List3->geometry());
  canvas_->setMinimumSize(lists.right() + 1, lists.bottom() + 1);
  resize(TwipsToPixels(this, 9516), TwipsToPixels(this, 6528, true));
}

Form1::~Form1() {
  // The dialogs are windows of their own; they go with the main window.
  delete form4_.data();
  delete form8_.data();
}

void Form1::closeEvent(QCloseEvent* event) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible()) w->close();
  }
  event->accept();
}

CanvasImage& Form1::Image() { return canvas_->Image(); }

void Form1::BuildMenus() {
  auto entry = [this](QMenu* menu, QAction*& action, const char* name, const char* caption) {
    action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
  };
  Data = menuBar()->addMenu(QString::fromUtf8("輸入資料"));
  Data->setObjectName(QStringLiteral("Data"));
  entry(Data, DataInput, "DataInput", "輸入命盤");
  entry(Data, SaveChart, "SaveChart", "儲存命盤");
  FileManage = menuBar()->addMenu(QString::fromUtf8("檔案"));
  FileManage->setObjectName(QStringLiteral("FileManage"));
  entry(FileManage, Chart, "Chart", "開啟命盤");
  entry(FileManage, PrintChart, "PrintChart", "列印");
  entry(FileManage, ExitProgram, "ExitProgram", "離開本程式");
  Display = menuBar()->addMenu(QString::fromUtf8("展示"));
  Display->setObjectName(QStringLiteral("Display"));
  entry(Display, Harmonics, "Harmonics", "數律圖");
  entry(Display, NatalChart, "NatalChart", "本命盤");
  entry(Display, syna, "syna", "合盤");
  entry(Display, Lunation, "Lunation", "朔望計算");
  Solunar = menuBar()->addMenu(QString::fromUtf8("推運"));
  Solunar->setObjectName(QStringLiteral("Solunar"));
  entry(Solunar, SolarReturn, "SolarReturn", "太陽返照");
  entry(Solunar, LunarReturn, "LunarReturn", "太陰返照");
  entry(Solunar, Transit, "Transit", "流年星法");
  entry(Solunar, Second_Direction, "Second_Direction", "次限法");
  entry(Solunar, plunation, "plunation", "大運法");
  Help = menuBar()->addMenu(QString::fromUtf8("說明"));
  Help->setObjectName(QStringLiteral("Help"));
  entry(Help, UseIndex, "UseIndex", "使用說明");
  entry(Help, acknowledge, "acknowledge", "致謝");

  Connect(DataInput, [this] { ShowBirthDataDialog(); });
  Connect(PrintChart, [this] { PrintChartImage(); });
  Connect(ExitProgram, [this] { close(); });
  Connect(NatalChart, [this] { RedisplayNatalChart(); });
  Connect(UseIndex, [this] { ShowHelp(); });
  Connect(acknowledge, [this] { ShowAcknowledgement(); });
  Connect(SaveChart, [this] { Form12::Open(*this); });
  Connect(Chart, [this] { Form3::Open(*this, false); });
  Connect(syna, [this] { Form3::Open(*this, true); });
  Connect(Harmonics, [this] { Form9::Open(*this); });
  Connect(SolarReturn, [this] { Form6::Open(*this, false); });
  Connect(LunarReturn, [this] { Form6::Open(*this, true); });
  Connect(Transit, [this] { Form10::Open(*this, false); });
  Connect(Second_Direction, [this] { Form10::Open(*this, true); });
  Connect(Lunation, [this] { Form11::Open(*this); });
  Connect(plunation, [this] { Form2::ShowPeriods(*this); });
}

void Form1::BuildControls() {
  List1 = MakeList(canvas_);
  List1->setObjectName(QStringLiteral("List1"));
  PlaceTwips(List1, 6480, 0, 3132, 2028);
  List2 = MakeList(canvas_);
  List2->setObjectName(QStringLiteral("List2"));
  PlaceTwips(List2, 6480, 2040, 3132, 1488);
  List3 = MakeList(canvas_);
  List3->setObjectName(QStringLiteral("List3"));
  PlaceTwips(List3, 6120, 3600, 3492, 3108);
  Label1 = MakeVerticalLabel(canvas_, "各行星所在的位置", true);
  Label1->setObjectName(QStringLiteral("Label1"));
  PlaceTwips(Label1, 6120, 0, 252, 1932);
  Label2 = MakeVerticalLabel(canvas_, "各宮起點", false);
  Label2->setObjectName(QStringLiteral("Label2"));
  PlaceTwips(Label2, 6120, 2160, 252, 1092);
  Label3 = MakeVerticalLabel(canvas_, "行星交角狀況", false);
  Label3->setObjectName(QStringLiteral("Label3"));
  PlaceTwips(Label3, 5880, 4080, 252, 1572);
}

void Form1::Connect(QAction* entry, std::function<void()> handler) {
  entry->setEnabled(true);
  QObject::connect(entry, &QAction::triggered, this, [h = std::move(handler)] { h(); });
}

void Form1::ShowChartSolarTerm(double jd, double sunLon) { ShowSolarTerm(*this, jd, sunLon); }

void Form1::RefreshLists() {
  FillList(List1, view_.List1);
  FillList(List2, view_.List2);
  FillList(List3, view_.List3);
  FitLists();
}

// The lists keep their places; where a line is longer than a list is wide,
// all three grow to the right to a common edge, so no position, cusp or
// aspect is cut off.
void Form1::FitLists() {
  QListWidget* lists[] = {List1, List2, List3};
  int right = TwipsToPixels(this, 6480) + TwipsToPixels(this, 3132);
  for (QListWidget* l : lists) right = std::max(right, l->x() + NeededWidth(l));
  for (QListWidget* l : lists) {
    l->resize(right - l->x(), l->height());
    l->viewport()->update();
  }
  canvas_->setMinimumWidth(right);
}

void Form1::ShowMainWindow() {
  if (isVisible()) return;
  if (!shownOnce_) {
    shownOnce_ = true;
    showMaximized();
  } else {
    show();
  }
}

EphemerisStatus Form1::ComputeNatal() {
  EphemerisStatus status = ShowNatalChart(state_, view_);
  if (status.ok) {
    RefreshLists();
    ShowSolarTerm(*this, state_.NatalJD, state_.NatalLon[1]);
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
  ShowSolarTerm(*this, state_.NatalJD, state_.NatalLon[1]);
}

Form4* Form1::BirthDataDialog() {
  if (form4_.isNull()) form4_ = new Form4(*this);
  return form4_;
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
    form8_ = new Form8();
    form8_->PrintHelp();
  }
  form8_->show();
  form8_->raise();
  form8_->activateWindow();
  return form8_;
}

void Form1::ShowAcknowledgement() { ShowHelp()->PrintAcknowledgement(); }

void Form1::PrintChartImage() { PrintForm(this, canvas_); }

}  // namespace xh
