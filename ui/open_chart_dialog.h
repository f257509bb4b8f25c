// The chart-file dialogs: Form3 opens a chart file (開啟命盤, or with
// "Second Chart" ticked the synastry chart 合盤), Form12 saves the birth data
// (儲存命盤). Both have a drive list (the mounted volumes), a directory list
// and a file list kept in step: choosing a drive shows its root, changing
// the directory lists its files, clicking a file puts its name into Text1,
// and typing a name into Text1 selects the file of that name (or none).
#pragma once

#include <QString>
#include <string>

#include "chart/birth_input.h"
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace xh {

class Form1;
struct ChartState;

// The birth data of a chart file read into read, as the birth data dialog
// is filled with them.
BirthFields ChartFileFields(const ChartState& read);

// The three lists of a chart-file dialog and the name box.
class FileBrowser : public QObject {
  Q_OBJECT
 public:
  FileBrowser(QComboBox* drive, QListWidget* dir, QListWidget* file, QLineEdit* text, QObject* parent);

  // The directory shown in the directory list.
  QString Path() const { return path_; }
  // Changes the directory: the directory list shows its ancestors and its
  // subdirectories, the file list its files, the drive list its volume.
  void SetPath(const QString& path);
  // The name of the file selected in the file list, or empty.
  QString SelectedFile() const;
  // The path of that file as the disk names it (a name that is not UTF-8
  // by its own bytes), or empty.
  std::string SelectedFilePath() const;
  // Lists the directory again (files saved or removed meanwhile), keeping
  // the selected file selected while it is there.
  void Refresh();

 private:
  void FillDirectories();
  void FillFiles();
  void DriveChanged(int index);
  void DirectoryActivated(QListWidgetItem* item);
  void FileClicked(QListWidgetItem* item);
  void NameTyped(const QString& name);

  QComboBox* drive_;
  QListWidget* dir_;
  QListWidget* file_;
  QLineEdit* text_;
  QString path_;
  bool filling_ = false;
};

class Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Form3(Form1& main);

  // 確  定: reads the selected file. Without "Second Chart" the birth data
  // dialog is shown with the values read (the birth data change only when
  // that dialog's 確  認 accepts them); with it the synastry chart is drawn
  // at once around the natal chart, the second chart checked as a birth
  // chart is and never taking the place of the birth data. A missing
  // selection or a file that cannot be used is told in a message box and
  // nothing changes. False when nothing was drawn or shown.
  bool Command1_Click();

  // The dialog, created on first use, shown; second: the state of syna.
  static Form3* Open(Form1& main, bool second);

  FileBrowser* Browser() { return browser_; }

  QComboBox* Drive1;
  QListWidget* Dir1;
  QListWidget* File1;
  QLineEdit* Text1;
  QCheckBox* syna;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  Form1& main_;
  FileBrowser* browser_;
};

}  // namespace xh
