/*
 * Chooses the folder where chart-file dialogs start and recognises the program's own data files,
 * so that they are not taken for charts. The start folder is the remembered one while it is still
 * a directory, else the first default that can be made. A path is tested by its name first and
 * then, through links, by the file it really leads to.
 */
#include "ui/chart_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/data_files.h"
#include "core/ephemeris/planets.h"
#include "core/precise/library_ephemeris.h"

namespace xh {

namespace {

constexpr const char* kFolderKey = "ChartFiles/Folder";
constexpr const char* kAtlasName = "atlas.tsv";

QSettings Settings() { return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")); }

// mkpath also succeeds when the folder is already there, so a second call is harmless. The empty
// path is refused first.
bool MakeFolder(const QString& path) { return !path.isEmpty() && QDir().mkpath(path); }

}  // namespace

QString DefaultChartFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!data.isEmpty()) {
    const QString folder = data + QStringLiteral("/xingheng/") + QString::fromUtf8("命盤");
    if (MakeFolder(folder)) return folder;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty()) {
    const QString folder = documents + QLatin1Char('/') + QString::fromUtf8("星衡命盤");
    if (MakeFolder(folder)) return folder;
    if (QFileInfo(documents).isDir()) return documents;
  }
  return QDir::homePath();
}

QString ChartFolder() {
  const QString remembered = Settings().value(QString::fromLatin1(kFolderKey)).toString();
  // A remembered folder that has gone is passed over but stays in the settings, so it is used
  // again if it returns.
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
  return DefaultChartFolder();
}

void RememberChartFolder(const QString& folder) {
  Settings().setValue(QString::fromLatin1(kFolderKey), QDir::cleanPath(folder));
}

bool IsDataFileName(const QString& fileName) {
  const QString name = fileName.toLower();
  return name == QLatin1String(kPlanetDatName) || name == QLatin1String(kAtlasName) ||
         name.endsWith(QLatin1String(".se1"));
}

bool IsDataFile(const QString& path) {
  const QFileInfo info(path);
  if (IsDataFileName(info.fileName())) return true;
  // Comparing resolved paths catches a link with a harmless name that leads to a data file.
  const QString real = info.canonicalFilePath();  // empty when nothing is there
  if (real.isEmpty()) return false;
  for (const char* name :
       {kPlanetDatName, kAtlasName, kLibraryPlanetFile, kLibraryMoonFile, kLibraryAsteroidFile}) {
    for (const std::filesystem::path& place : DataFilePlaces(name)) {
      const QString used = QFileInfo(QString::fromStdString(place.string())).canonicalFilePath();
      if (!used.isEmpty() && used == real) return true;
    }
  }
  return false;
}

}  // namespace xh
