#include "ui/messages.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace xh {

namespace {
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}
}  // namespace

void SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

void ShowErrorMessage(QWidget* parent, const QString& text) {
  const QString caption = QCoreApplication::translate("xh::Messages", kErrorCaption);
  if (Sink()) {
    Sink()({caption, text, false});
    return;
  }
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
  box.exec();
}

bool AskQuestion(QWidget* parent, const QString& caption, const QString& text) {
  if (Sink()) return Sink()({caption, text, true});
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace xh
