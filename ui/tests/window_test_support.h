// Helpers of the window tests: typing into a field as the user types, and
// collecting the message boxes instead of showing them.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <vector>

#include "chart/chart_state.h"
#include "chart/natal.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace xh::testing {

// Clears the line edit (or the editable combo box's) and types text key by
// key.
inline void Type(QWidget* field, const QString& text) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(field);
  if (edit == nullptr) edit = qobject_cast<QComboBox*>(field)->lineEdit();
  edit->clear();
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
    } else {  // typed through an input method: a key event that carries the text
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
}

// Collects the message boxes while it lives; a question is answered with
// `answer` (false: 否).
struct MessageLog {
  MessageLog() {
    SetMessageSink([this](const ShownMessage& m) {
      shown.push_back(m);
      return answer;
    });
  }
  ~MessageLog() { SetMessageSink({}); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;
  std::vector<ShownMessage> shown;
  bool answer = false;
};

// A main window shown with the start-up chart of a fixed moment
// (2026-12-22 12:00).
struct StartupWindow {
  StartupWindow() {
    SetStartupChart(state, LocalMoment{2026, 12, 22, 12, 0});
    form = std::make_unique<Form1>(state);
    const EphemerisStatus st = form->ComputeNatal();
    if (!st.ok) qFatal("start-up chart failed: %s", st.message.c_str());
    form->ShowMainWindow();
  }
  StartupWindow(const StartupWindow&) = delete;
  StartupWindow& operator=(const StartupWindow&) = delete;
  ChartState state;
  std::unique_ptr<Form1> form;
};

// The members of a test class whose test functions each drive a fresh main
// window: the messages shown (every question answered 否), the chart state
// and the window. Its init starts the window, its cleanup closes it.
class MainWindowFixture {
 protected:
  // The message log set up and the main window made over start with its
  // natal chart computed; false when the chart could not be computed.
  bool StartMainWindow(const ChartState& start) {
    messages_.clear();
    SetMessageSink([this](const ShownMessage& m) {
      messages_.push_back(m);
      return false;
    });
    state_ = start;
    main_ = std::make_unique<Form1>(state_);
    return main_->ComputeNatal().ok;
  }
  // Every other window closed and deleted, then the main window; the
  // message boxes shown again.
  void CloseMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main_.get()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    SetMessageSink({});
  }

  std::vector<ShownMessage> messages_;
  ChartState state_;
  std::unique_ptr<Form1> main_;
};

}  // namespace xh::testing
