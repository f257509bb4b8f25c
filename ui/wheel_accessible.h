// The main window's wheel for assistive technology: through Qt's
// accessibility interface a screen reader finds, below the wheel, one item
// for each body and added point ("太陽 天秤座 6度54分 第12宮"), each house
// cusp ("第1宮起點 天蠍座 3度28分") and each aspect chord ("太陽 拱 木星
// 容許度 1度5分"), in the window's language; an item's description is the
// wheel's tooltip for it (speed, aspects). The wheel takes the focus by Tab;
// the arrow keys then step through its items (WheelAnswers), and the item
// stepped to is the reader's focus.
#pragma once

#include <QString>

namespace xh {

class CanvasWidget;
struct WheelMap;
struct WheelTarget;

// The items of a wheel's map: its bodies (the chart's, then a bi-wheel's
// natal ones), its added points and its cusps in their order, then its
// chords.
int WheelItemCount(const WheelMap& map);
// The body, point or cusp that item is; nullptr for a chord.
const WheelTarget* WheelItemTarget(const WheelMap& map, int item);
// What a reader says for item i; empty for an item the map does not have.
QString WheelItemName(const WheelMap& map, int item);

// Makes surface (the main window's drawing) the wheel that Qt's
// accessibility interface describes by its items; the interface is made
// when a reader (or a test) first asks for it.
void MarkAsWheel(CanvasWidget* surface);

// The item the keyboard stepped to (-1: none), told to a reader as its
// focus; SetCurrentWheelItem(surface, -1) when the drawing changes.
int CurrentWheelItem(const CanvasWidget* surface);
void SetCurrentWheelItem(CanvasWidget* surface, int item);

}  // namespace xh
