#include "ui/save_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "chart/chart_file.h"
#include "ui/chart_folder.h"
#include "ui/main_window.h"
#include "ui/open_chart_dialog.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

namespace {

QPointer<Form12>& Instance() {
  static QPointer<Form12> form;
  return form;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, double left, double top,
                double width) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(MingFont(14.4));
  PlaceTwips(l, left, top, width, 372);
  return l;
}

}  // namespace

Form12::Form12(Form1& main) : QWidget(&main, Qt::Dialog), main_(main) {
  setObjectName(QStringLiteral("Form12"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("儲 存 檔 案"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(MingFont(14.4));
  setFixedSize(TwipsToPixels(this, 7824), TwipsToPixels(this, 5628, true));
  move(TwipsToPixels(this, 2352), TwipsToPixels(this, 1848, true));

  // Each list and box is its caption's buddy: a screen reader says the
  // caption for it.
  QLabel* dirLabel = Caption(this, "Label1", tr("目錄:"), 240, 120, 1200);
  Dir1 = new QListWidget(this);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setFont(MingFont(9));
  PlaceTwips(Dir1, 1080, 960, 2295, 2088);
  dirLabel->setBuddy(Dir1);
  QLabel* driveLabel = Caption(this, "Label2", tr("磁碟機"), 840, 3480, 1200);
  Drive1 = new QComboBox(this);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Drive1->setFont(MingFont(9));
  PlaceTwips(Drive1, 1080, 4080, 2295, 336);
  driveLabel->setBuddy(Drive1);
  QLabel* nameLabel = Caption(this, "Label3", tr("您欲儲存的檔案"), 4200, 120, 2400);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(TimesFont(12));
  PlaceTwips(Text1, 4080, 480, 3495, 495);
  nameLabel->setBuddy(Text1);
  File1 = new QListWidget(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setAccessibleName(tr("檔案"));
  File1->setFont(TimesFont(12));
  PlaceTwips(File1, 4080, 1080, 3495, 2184);
  Command1 = new QPushButton(tr("確  定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  PlaceTwips(Command1, 4080, 3840, 1335, 615);
  Command2 = new QPushButton(tr("取  消"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setFont(MingFont(12));
  PlaceTwips(Command2, 6120, 3840, 1335, 615);

  browser_ = new FileBrowser(Drive1, Dir1, File1, Text1, this);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    close();
    main_.ShowMainWindow();
  });
}

bool Form12::Command1_Click() {
  if (Text1->text().isEmpty()) {
    ShowErrorMessage(this, tr("未輸入檔案名稱!!"));
    return false;
  }
  const QString path = browser_->Path() + QLatin1Char('/') + Text1->text();
  // The program's own files are never replaced by a chart: a chart named
  // planet.dat would make every later computation fail.
  if (IsDataFile(path)) {
    ShowErrorMessage(
        this,
        tr("「%1」是本程式的資料檔, 不能存成命盤。\n請另取一個名稱。").arg(QFileInfo(path).fileName()));
    return false;
  }
  // A file already there (clicking a name in the list puts it into the
  // box) is replaced only when the user says so: it may hold another
  // client's chart, named in the question when it reads as one. A folder
  // of that name is refused by the save below without a question.
  const QFileInfo existing(path);
  if ((existing.exists() && !existing.isDir()) || existing.isSymLink()) {
    // Only a chart file is replaced by a chart; any other file is kept.
    ChartState there;
    if (!OpenChartFile(path.toStdString(), there).ok) {
      ShowErrorMessage(
          this, tr("檔案「%1」不是命盤檔, 不能以命盤取代它。\n請另取一個名稱。").arg(Text1->text()));
      return false;
    }
    const QString whose = tr("，裡面是「%1」的命盤").arg(QString::fromStdString(there.PersonName));
    const QString question = tr("檔案「%1」已經存在%2。\n要以「%3」的命盤取代它嗎?")
                                 .arg(Text1->text(), whose,
                                      QString::fromStdString(main_.State().PersonName));
    if (!AskQuestion(this, tr("儲存命盤"), question)) return false;
  }
  const FileStatus fs = SaveChartFile(path.toStdString(), main_.State());
  if (!fs.ok) {
    ShowErrorMessage(this, QString::fromStdString(fs.message));
    return false;
  }
  RememberChartFolder(browser_->Path());
  close();
  return true;
}

Form12* Form12::Open(Form1& main) {
  QPointer<Form12>& f = Instance();
  if (f.isNull()) f = new Form12(main);
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

}  // namespace xh
