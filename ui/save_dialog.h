// Form12, the save dialog (儲 存 檔 案): writes the birth data of the chart
// state as a chart file named in Text1, in the directory of Dir1.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace xh {

class FileBrowser;
class Form1;

class Form12 : public QWidget {
  Q_OBJECT
 public:
  explicit Form12(Form1& main);

  // 確  定: an empty name, or a file that cannot be written, is told in a
  // message box and the dialog stays open (a failed save leaves an existing
  // file as it was). A file already there is replaced only after a
  // question answered 是. False when nothing was written.
  bool Command1_Click();

  static Form12* Open(Form1& main);

  FileBrowser* Browser() { return browser_; }

  QComboBox* Drive1;
  QListWidget* Dir1;
  QListWidget* File1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  Form1& main_;
  FileBrowser* browser_;
};

}  // namespace xh
