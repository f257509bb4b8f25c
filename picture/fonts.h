// The fonts of the windows and of the pictures they and the command line
// draw. Qt Gui only.
#pragma once

#include <QFont>
#include <QString>

namespace xh {

// "新細明體" at the given point size, falling back to the Ming-style
// Traditional Chinese fonts of the system (AR PL UMing TW, then Noto CJK TC).
QFont MingFont(double points);
// The font families of MingFont as a CSS font-family list for image files:
// the family the system actually draws it with, the other installed
// families of the chain, then the generic serif.
QString CssFontFamilies();

// "Times New Roman" at the given point size (fontconfig maps it to the
// metric-compatible Liberation Serif), Chinese characters from MingFont.
QFont TimesFont(double points);

}  // namespace xh
