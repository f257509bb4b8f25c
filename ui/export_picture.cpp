#include "ui/export_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QStandardPaths>
#include <optional>
#include <string>

#include "picture/image_files.h"
#include "ui/messages.h"

namespace xh {

namespace {

// The context of this file's texts in the catalogues.
struct ExportText {
  Q_DECLARE_TR_FUNCTIONS(xh::ExportPicture)
};

std::optional<ImageFileKind> KindOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return ImageFileKind::Png;
  if (suffix == QLatin1String("svg")) return ImageFileKind::Svg;
  if (suffix == QLatin1String("pdf")) return ImageFileKind::Pdf;
  return std::nullopt;
}

// The range of the command line's --scale.
constexpr double kMinScale = 0.1, kMaxScale = 20;

bool ChooseScaleAndExport(QWidget* parent, const CanvasImage& image, double unitsX, double unitsY,
                          const QString& path);

}  // namespace

bool ExportPicture(QWidget* parent, const CanvasImage& image, double unitsX, double unitsY,
                   const QString& path, double scale) {
  const std::optional<ImageFileKind> kind = KindOf(path);
  if (!kind) {
    ShowErrorMessage(parent, ExportText::tr("圖檔的名稱須以 .png、.svg 或 .pdf 結尾:\n%1").arg(path));
    return false;
  }
  if (!(scale >= kMinScale && scale <= kMaxScale)) scale = 1;
  if (const std::optional<std::string> reason = WriteImageFile(image, unitsX, unitsY, scale, *kind,
                                                               QFile::encodeName(path).toStdString())) {
    ShowErrorMessage(
        parent, ExportText::tr("無法寫入檔案「%1」。%2").arg(path, QString::fromStdString(*reason)));
    return false;
  }
  return true;
}

bool ChooseAndExportPicture(QWidget* parent, const CanvasImage& image, double unitsX, double unitsY,
                            const QString& suggestedName) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::homePath();
  QString filter = ExportText::tr("PNG 圖檔 (*.png)");
  const QString path = QFileDialog::getSaveFileName(
      parent, ExportText::tr("匯出圖片"),
      dir + QLatin1Char('/') + suggestedName + QStringLiteral(".png"),
      ExportText::tr("PNG 圖檔 (*.png)") + QStringLiteral(";;") + ExportText::tr("SVG 圖檔 (*.svg)") +
          QStringLiteral(";;") + ExportText::tr("PDF 檔 (*.pdf)"),
      &filter, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return false;
  // A name typed without its ending takes the chosen kind's.
  if (QFileInfo(path).suffix().isEmpty()) {
    const QString ending = filter.contains(QLatin1String("*.svg"))   ? QStringLiteral(".svg")
                           : filter.contains(QLatin1String("*.pdf")) ? QStringLiteral(".pdf")
                                                                     : QStringLiteral(".png");
    return ChooseScaleAndExport(parent, image, unitsX, unitsY, path + ending);
  }
  return ChooseScaleAndExport(parent, image, unitsX, unitsY, path);
}

namespace {

bool ChooseScaleAndExport(QWidget* parent, const CanvasImage& image, double unitsX, double unitsY,
                          const QString& path) {
  double scale = 1;
  if (KindOf(path) == ImageFileKind::Png) {
    bool ok = false;
    scale = QInputDialog::getDouble(parent, ExportText::tr("匯出圖片"),
                                    ExportText::tr("放大倍數 (0.1 到 20):"), 2, kMinScale, kMaxScale, 1,
                                    &ok);
    if (!ok) return false;
  }
  return ExportPicture(parent, image, unitsX, unitsY, path, scale);
}

}  // namespace

}  // namespace xh
