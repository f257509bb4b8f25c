// Window geometry in twips and the Traditional Chinese translations shared
// by every window; their fonts are those of the pictures (picture/fonts.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QRect>

#include "wheel/wheel_look.h"

#include "picture/fonts.h"

class QApplication;
class QLabel;
class QListWidget;
class QWidget;

namespace xh {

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

// The windows' colours (menus, lists, tables, dialogs, tooltips) in the
// wheel's palette: 淺色 gives back the system's own, 深色 light text on
// dark grey, 高對比 black on white with strong lines and a navy selection.
// Every window follows at once, also those opened afterwards.
void ApplyWindowPalette(WheelPalette p);
WheelPalette WindowPalette();
// The application palette of p (淺色: the system's).
QPalette WindowPaletteOf(WheelPalette p);

// A widget coloured beyond the palette (the contact table's pale yellow, a
// warning's dark red): role takes light under 淺色, dark under 深色 and
// contrast under 高對比 (an invalid colour: the palette's own), and again
// whenever the window palette changes.
void TintForPalette(QWidget* w, QPalette::ColorRole role, QColor light, QColor dark, QColor contrast);

// Installs the source language, Traditional Chinese (with Qt's own texts
// of the standard dialog buttons), and sets the application font. Call once after the application object exists.
void InstallChineseLook(QApplication& app);

// A status bar label that gives way when the bar is short of room: its text
// ends in "…" and its tooltip then shows the whole text.
void LetStatusLabelShrink(QLabel* label);

}  // namespace xh
