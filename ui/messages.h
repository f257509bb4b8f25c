// The modal message boxes of the windows. Tests replace the boxes by a sink
// that records what would have been shown.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace xh {

// Caption of every error message box (its source text; the box shows it in
// the window's language).
inline const char* const kErrorCaption = QT_TRANSLATE_NOOP("xh::Messages", "錯誤訊息!!");

// A message box with the caption "錯誤訊息!!" and an OK button.
void ShowErrorMessage(QWidget* parent, const QString& text);
// A question with 是 / 否 buttons; true for 是.
bool AskQuestion(QWidget* parent, const QString& caption, const QString& text);

// What a sink receives instead of a box; a question's answer is its result.
struct ShownMessage {
  QString caption;
  QString text;
  bool question = false;
};
using MessageSink = std::function<bool(const ShownMessage&)>;
// Replaces the boxes by sink (an empty sink restores the boxes).
void SetMessageSink(MessageSink sink);

}  // namespace xh
