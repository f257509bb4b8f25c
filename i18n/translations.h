// The program's catalogues (ui/i18n/xingheng_*.ts, built in as .qm under
// :/i18n) for the texts of the plain layers: the listings, their names and
// their messages (core/text.h). Qt Core only, shared by the window program
// and the command line.
#pragma once

#include <QString>

namespace xh {

// Makes the plain layers' texts those of the catalogue of code (zh_HK,
// zh_CN, en); the source language zh_TW, or an empty code, takes every
// text as written. False, and nothing changed, for a catalogue that is not
// built in.
bool InstallLayerLanguage(const QString& code);

}  // namespace xh
