#include <gtest/gtest.h>

#include "wheel/recording_canvas.h"

namespace xh {
namespace {

// Print moves on like the window's print statement: within the line past
// the text, at a line end to x = 0 one line lower; Clear goes back to the
// top left.
TEST(CanvasPrint, AdvancesLikeThePrintStatement) {
  RecordingCanvas c;
  c.SetFontSize(9);
  const double em = 9 * 20 / kMainTwipsPerUnitX;
  const double line = 9 * 24 / kMainTwipsPerUnitY;
  EXPECT_DOUBLE_EQ(c.TextWidth(" 1961 "), 3 * em);
  EXPECT_DOUBLE_EQ(c.TextWidth("日月"), 2 * em);

  c.SetCurrentX(10);
  c.SetCurrentY(20);
  c.Print(" 1961 ", false);
  EXPECT_DOUBLE_EQ(c.CurrentX(), 10 + 3 * em);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 20);
  c.Print("/", true);
  EXPECT_EQ(c.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 20 + line);
  c.Print("", true);  // an empty line still moves down one line
  EXPECT_DOUBLE_EQ(c.CurrentY(), 20 + 2 * line);

  c.Clear();
  EXPECT_EQ(c.CurrentX(), 0);
  EXPECT_EQ(c.CurrentY(), 0);
  EXPECT_EQ(c.Text(),
            "font 9.000\n"
            "text 10.000 20.000 c=0 f=9.000 \" 1961 \"\n"
            "text 59.540 20.000 c=0 f=9.000 \"/\"\n"
            "text 0.000 39.853 c=0 f=9.000 \"\"\n"
            "clear\n");
}

}  // namespace
}  // namespace xh
