// Where the chart-file dialogs start and which files they never treat as
// charts. The user's chart folder is <XDG data home>/xingheng/命盤 (or, where
// that cannot be made, 星衡命盤 in the documents folder), made on first use;
// the folder of the last chart opened or saved is remembered and offered
// next time while it exists. The program's data files (planet.dat,
// atlas.tsv, the library's *.se1 ephemeris files) are never listed as
// charts and never written over.
#pragma once

#include <QString>

namespace xh {

// The folder a chart-file dialog starts in: the one remembered when it is
// still a folder, else the user's chart folder (made here when missing).
QString ChartFolder();
// The user's chart folder itself, made when missing; the documents folder
// (or the home folder) when it cannot be made.
QString DefaultChartFolder();
// Remembers folder as the one to start in next time.
void RememberChartFolder(const QString& folder);

// True for the name of one of the program's data files (case ignored):
// planet.dat, atlas.tsv and *.se1.
bool IsDataFileName(const QString& fileName);
// True when path names a data file: by its name, or because it is (through
// links) the very file the program reads as one.
bool IsDataFile(const QString& path);

}  // namespace xh
