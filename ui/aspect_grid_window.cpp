/*
 * Keeps at most one window that draws an aspect grid into a scrolled canvas, with buttons to print
 * it, save it or close it. Both entry paths, natal and pair, first compute the bodies, then take
 * the shared window from Open, draw through Show, and last bind the window to the main window's
 * chart document. Show keeps the grid and its picture, and later calls rely on them: FollowPair
 * reads the grid's shape and SavePicture the picture's size. Bodies that cannot be computed end
 * the path before the window is touched, so an earlier grid stays as it was.
 */
#include "ui/aspect_grid_window.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "chart/chart_positions.h"
#include "ui/canvas_widget.h"
#include "picture/image_files.h"
#include "ui/chart_document.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/print_form.h"
#include "ui/window_places.h"

namespace xh {

namespace {

// The pointer becomes null by itself when the window is deleted, which closing does through
// WA_DeleteOnClose. Open then makes a new window instead of using a dead one.
QPointer<AspectGridWindow>& Instance() {
  static QPointer<AspectGridWindow> w;
  return w;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumWidth(TwipsToPixels(parent, 1092));
  return b;
}

}  // namespace

AspectGridWindow::AspectGridWindow() : QWidget(OwningMainWindow(), Qt::Window) {
  setObjectName(QStringLiteral("AspectGridWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("相位表"));
  setFont(MingFont(9));
  surface_ = new CanvasWidget(kAspectGridTwipsPerUnit, kAspectGridTwipsPerUnit, Qt::white);
  surface_->setObjectName(QStringLiteral("Surface"));
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(surface_);
  scroll_->setAccessibleName(tr("相位表"));
  // The canvas stretches to fill a larger viewport but is not squeezed below the minimum size that
  // Show sets; below that the scroll bars appear.
  scroll_->setWidgetResizable(true);
  PrintButton = Button(this, "PrintButton", tr("列印"));
  SaveButton = Button(this, "SaveButton", tr("匯出圖片"));
  CloseButton = Button(this, "CloseButton", tr("結束"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {PrintButton, SaveButton, CloseButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll_, 1);
  layout->addLayout(buttons);
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintForm(this, surface_); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { AskAndSave(); });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

namespace {

// "相位表  NAME", and the zodiac and the orb profile when they are not the
// program's.
std::string GridTitle(const ChartState& s) {
  // A free function has no tr of its own, so the class is named as the context in which the
  // translation is looked up.
  std::string title = QCoreApplication::translate("xh::AspectGridWindow", "相位表  %1")
                          .arg(QString::fromStdString(s.PersonName))
                          .toStdString();
  if (const std::string note = ChoicesNote(s.Options, s.Orbs); !note.empty()) title += "  " + note;
  return title;
}

}  // namespace

AspectGridWindow* AspectGridWindow::Open(bool bringForward) {
  // Held by reference, so that the assignment below fills the shared slot and not a copy.
  QPointer<AspectGridWindow>& w = Instance();
  if (w.isNull()) w = new AspectGridWindow();
  if (bringForward) {
    w->show();
    w->raise();
  }
  return w;
}

AspectGridWindow* AspectGridWindow::Current() { return Instance().data(); }

void AspectGridWindow::Show(const AspectGrid& grid, const std::string& title,
                            const std::string& subtitle) {
  grid_ = grid;
  picture_ = DrawAspectGrid(surface_->Image(), grid_, title, subtitle);
  // Picture units become twips, then pixels; the extra true goes with the vertical measure.
  const QSize size(TwipsToPixels(this, picture_.width * kAspectGridTwipsPerUnit),
                   TwipsToPixels(this, picture_.height * kAspectGridTwipsPerUnit, true));
  surface_->setMinimumSize(size);
  surface_->update();
  // The window opens as large as the picture, within the screen.
  const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry()
                                                 : QRect(0, 0, 1920, 1080);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // What the window needs around the viewport: margins, button row and frame. With a window 500
  // high and a viewport of 440 this is 60; a picture 600 high and a bar of 16 then ask for 676.
  const int extraH = height() - scroll_->viewport()->height();
  const int extraW = width() - scroll_->viewport()->width();
  const int w = std::min(screen.width() - 40, size.width() + extraW + bar);
  const int h = std::min(screen.height() - 80, size.height() + extraH + bar);
  // The minimum hint is applied last, so it wins over the screen limit on a very small screen.
  resize(std::max(w, minimumSizeHint().width()), std::max(h, minimumSizeHint().height()));
}

AspectGridWindow* AspectGridWindow::ShowNatal(Form1& main) {
  std::vector<GridBody> bodies;
  const EphemerisStatus st = NatalGridBodies(main.State(), bodies);
  if (!st.ok) {
    ShowErrorMessage(&main, QString::fromStdString(st.message));
    return nullptr;
  }
  AspectGridWindow* w = Open();
  const ChartState& s = main.State();
  w->Show(ChartAspectGrid(bodies, s.Orbs.chart), GridTitle(s),
          main.Document().Natal().Text().toStdString());
  // It follows the natal chart: a new chart draws its grid.
  QPointer<Form1> owner(&main);
  // The redraw runs ShowNatal from the start, so it computes the bodies again, raises the window
  // and binds anew. The guarded pointer makes it do nothing once the main window is gone.
  ChartBinding::Bind(w, main.Document(), tr("相位表"),
                     main.Document().Source(tr("本命盤"), {}, OrbUse::Always),
                     [owner] {
                       if (owner) ShowNatal(*owner);
                     },
                     {w->PrintButton, w->SaveButton, w->CloseButton});
  return w;
}

AspectGridWindow* AspectGridWindow::ShowPair(Form1& main, const ChartState& pair,
                                             const ResultSource& source, OuterMotion motion) {
  return DrawPair(main, pair, source, motion, true);
}

void AspectGridWindow::FollowPair(Form1& main, const ChartState& pair, const ResultSource& source,
                                  OuterMotion motion) {
  AspectGridWindow* w = Current();
  // Only a square grid is replaced; a natal triangle stays. As the window exists here, Open(false)
  // returns it without showing or raising it.
  if (w != nullptr && w->Grid().square) DrawPair(main, pair, source, motion, false);
}

AspectGridWindow* AspectGridWindow::DrawPair(Form1& main, const ChartState& pair,
                                             const ResultSource& source, OuterMotion motion,
                                             bool bringForward) {
  std::vector<GridBody> outer, natal;
  const EphemerisStatus st = PairGridSides(pair, outer, natal, motion);
  if (!st.ok) {
    ShowErrorMessage(&main, QString::fromStdString(st.message));
    return nullptr;
  }
  AspectGridWindow* w = Open(bringForward);
  QString subtitle = tr("外圈: %1    內圈: %2").arg(source.technique, source.natal.Text());
  // A second chart, when there is one, names the outer ring in place of the technique.
  if (source.second)
    subtitle = tr("外圈: %1    內圈: %2").arg(source.second->Text(), source.natal.Text());
  w->Show(PairAspectGrid(outer, natal, pair.Orbs.pair), GridTitle(pair), subtitle.toStdString());
  // Its cells are of the orb profile's orbs between two charts.
  ResultSource taken = source;
  taken.orbs = OrbUse::Always;
  // The redraw function is empty here, unlike in ShowNatal: a new square comes only through
  // ShowPair or FollowPair.
  ChartBinding::Bind(w, main.Document(), tr("相位表"), std::move(taken), {},
                     {w->PrintButton, w->SaveButton, w->CloseButton});
  return w;
}

bool AspectGridWindow::SavePicture(const QString& path, QString* reason) const {
  // Written as the command line and 匯出圖片 write pictures (picture/image_files.h).
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Png is also the fallback for unknown suffixes, so the check below must refuse those before
  // anything is written. The suffix is lowercased, so "a.SVG" counts as svg.
  const ImageFileKind kind = suffix == QLatin1String("svg")   ? ImageFileKind::Svg
                             : suffix == QLatin1String("pdf") ? ImageFileKind::Pdf
                                                              : ImageFileKind::Png;
  if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") &&
      suffix != QLatin1String("pdf")) {
    if (reason) *reason = tr("檔名須以 .png、.svg 或 .pdf 結尾。");
    return false;
  }
  const CanvasImage& image = surface_->Image();
  // Image units per picture unit. If a picture unit were 30 twips and an image unit 15, the factor
  // would be 2 and a width of 100 would be written as 200.
  const double perUnit = kAspectGridTwipsPerUnit / image.Scale().twipsPerUnitX;
  // A returned value is the reason for failure; an empty one means the file was written.
  if (const std::optional<std::string> why = WriteImageFile(image, picture_.width * perUnit,
                                                            picture_.height * perUnit, 1, kind,
                                                            QFile::encodeName(path).toStdString())) {
    if (reason) *reason = QString::fromStdString(*why);
    return false;
  }
  return true;
}

void AspectGridWindow::AskAndSave() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString filter = tr("PNG 圖檔 (*.png)");
  const QString path = QFileDialog::getSaveFileName(
      this, tr("匯出圖片"), dir + QLatin1Char('/') + tr("相位表.png"),
      tr("PNG 圖檔 (*.png);;SVG 圖檔 (*.svg);;PDF 檔 (*.pdf)"), &filter,
      QFileDialog::DontUseNativeDialog);
  // An empty path means the dialog was cancelled, which is no error.
  if (path.isEmpty()) return;
  QString reason;
  if (!SavePicture(path, &reason))
    ShowErrorMessage(this, tr("無法寫入檔案「%1」。%2").arg(path, reason));
}

}  // namespace xh
