#include "ui/print_form.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

#include "ui/messages.h"

namespace xh {

QRect ImageArea(const QWidget* w) {
  QRect area;
  for (const QObject* o : w->children()) {
    const auto* child = qobject_cast<const QWidget*>(o);
    if (child != nullptr && !child->isWindow() && child->isVisibleTo(w)) {
      area = area.united(child->geometry());
    }
  }
  if (area.isNull()) return w->rect();
  return QRect(0, 0, area.right() + 1, area.bottom() + 1).intersected(w->rect());
}

void RenderImage(QPainter& painter, const QPaintDevice& device, QWidget* w, double pageWidth,
                 double pageHeight) {
  const QRect area = ImageArea(w);
  double scale = device.logicalDpiX() / static_cast<double>(w->logicalDpiX());
  if (area.width() * scale > pageWidth) scale = pageWidth / area.width();
  if (area.height() * scale > pageHeight) scale = pageHeight / area.height();
  painter.save();
  painter.scale(scale, scale);
  w->render(&painter, QPoint(), QRegion(area),
            QWidget::DrawWindowBackground | QWidget::DrawChildren);
  painter.restore();
}

bool SaveImagePdf(QWidget* w, const QString& path) {
  QPdfWriter pdf(path);
  if (!pdf.setPageSize(QPageSize(QPageSize::A4)) ||
      !pdf.setPageOrientation(QPageLayout::Landscape)) {
    return false;
  }
  pdf.setResolution(1200);
  pdf.setCreator(QString::fromUtf8("星衡占星程式"));
  pdf.setTitle(w->window()->windowTitle());
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
  RenderImage(painter, pdf, w, page.width(), page.height());
  return painter.end();
}

void PrintForm(QWidget* parent, QWidget* w) {
  const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
  if (!printerInfo.isNull()) {
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    QPainter painter;
    if (painter.begin(&printer)) {
      const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
      RenderImage(painter, printer, w, page.width(), page.height());
      if (painter.end()) return;
    }
    ShowErrorMessage(parent, QString::fromUtf8("無法在印表機「%1」列印。")
                                 .arg(printerInfo.printerName()));
    return;
  }
  if (!AskQuestion(parent, QString::fromUtf8("錯誤訊息!!"),
                   QString::fromUtf8("這部電腦沒有設定印表機, 無法列印。\n"
                                     "要把同樣的畫面存成 PDF 檔嗎?"))) {
    return;
  }
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString path = QFileDialog::getSaveFileName(
      parent, QString::fromUtf8("存成 PDF 檔"), dir + QString::fromUtf8("/命盤.pdf"),
      QString::fromUtf8("PDF 檔 (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (!SaveImagePdf(w, path)) {
    ShowErrorMessage(parent, QString::fromUtf8("無法寫入檔案「%1」。").arg(path));
  }
}

}  // namespace xh
