// Fonts, window geometry in twips and the Traditional Chinese translations
// shared by every window.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>

class QApplication;
class QListWidget;
class QWidget;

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

// Twips (1/1440 inch) to logical pixels of the screen w is shown on.
int TwipsToPixels(const QWidget* w, double twips, bool vertical = false);
// Left, top, width, height in twips to a rectangle of logical pixels.
QRect TwipsRect(const QWidget* w, double left, double top, double width, double height);
// Sets the geometry of child w from twips (position relative to its parent).
void PlaceTwips(QWidget* w, double left, double top, double width, double height);

// Widens a list that keeps its place in twips as far as its longest line
// needs (with the frame and, when the lines overflow its height, the scroll
// bar), so that no line is cut off; it never narrows the list and never
// takes its right edge past `right` (pixels in the parent).
void WidenToLongestLine(QListWidget* list, int right);

// Width a list needs to show its longest line whole with its frame and its
// vertical scroll bar, pixels.
int LongestLineWidth(const QListWidget* list);

// Lists whose rows belong together (one table in several lists) scroll
// together: moving one moves the others to the same row.
void ScrollTogether(const QList<QListWidget*>& lists);

// Installs the source language, Traditional Chinese (with Qt's own texts
// of the standard dialog buttons), and sets the application font. Call once after the application object exists.
void InstallChineseLook(QApplication& app);

}  // namespace xh
