#include "ui/open_chart_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <algorithm>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_file.h"
#include "core/text_lines.h"
#include "core/utf8.h"
#include "core/numtext.h"
#include "predict/transit.h"
#include "chart/birth_input.h"
#include "ui/last_chart.h"
#include "ui/chart_document.h"
#include "ui/main_window.h"
#include "ui/birth_dialog.h"
#include "ui/chart_folder.h"
#include "ui/contact_table_window.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace xh {

namespace {

QPointer<Form3>& Instance() {
  static QPointer<Form3> form;
  return form;
}

// Role of a directory list entry: the directory it stands for.
constexpr int kPathRole = Qt::UserRole + 1;
// Role of a file list entry whose name is not UTF-8 (a chart copied with
// its Big5 name, 許 being B3 5C): the name's bytes, as the disk has them.
constexpr int kNameBytesRole = Qt::UserRole + 2;

QLabel* Caption(QWidget* parent, const char* name, const QString& text, double left, double top,
                double width) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(MingFont(14.4));
  PlaceTwips(l, left, top, width, 372);
  return l;
}

// Rows of the directory and file lists tall enough for the glyphs below the
// baseline: the Ming font at 9 points tells a descent of one pixel while its
// underscore lies a pixel lower, so "old_root" showed as "old root" in rows
// of the font's height.
class WholeGlyphRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics fm(option.font);
    const int below = std::max(fm.descent(), fm.boundingRect(QLatin1Char('_')).bottom() + 1);
    s.setHeight(std::max(s.height(), s.height() - fm.height() + fm.ascent() + below));
    return s;
  }

 protected:
  // A name longer than the list is wide wraps onto the next line of its
  // row, between any two characters (a zero-width space after each), so
  // that no row is read by scrolling sideways.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    QString broken;
    broken.reserve(option->text.size() * 2);
    for (QChar c : option->text) {
      broken += c;
      if (!c.isSpace() && !c.isHighSurrogate()) broken += QChar(0x200B);
    }
    option->text = broken;
  }
};

}  // namespace

FileBrowser::FileBrowser(QComboBox* drive, QListWidget* dir, QListWidget* file, QLineEdit* text,
                         QObject* parent)
    : QObject(parent), drive_(drive), dir_(dir), file_(file), text_(text) {
  for (QListWidget* list : {dir_, file_}) {
    list->setItemDelegate(new WholeGlyphRows(list));
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  filling_ = true;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    const QString root = v.rootPath();
    const QString label = v.displayName() == root
                              ? root
                              : root + QStringLiteral("  [") + v.displayName() + QStringLiteral("]");
    drive_->addItem(label, root);
  }
  filling_ = false;
  connect(drive_, &QComboBox::currentIndexChanged, this, &FileBrowser::DriveChanged);
  connect(dir_, &QListWidget::itemActivated, this, &FileBrowser::DirectoryActivated);
  connect(file_, &QListWidget::itemClicked, this, &FileBrowser::FileClicked);
  connect(text_, &QLineEdit::textEdited, this, &FileBrowser::NameTyped);
  // A file chosen with the arrow keys is named in the box as a click does.
  connect(file_, &QListWidget::itemSelectionChanged, this, [this] {
    const QString name = SelectedFile();
    if (!name.isEmpty() && name != text_->text()) text_->setText(name);
  });
  SetPath(ChartFolder());
}

void FileBrowser::Refresh() {
  const QString chosen = SelectedFile();
  FillDirectories();
  FillFiles();
  if (chosen.isEmpty()) return;
  const QList<QListWidgetItem*> same = file_->findItems(chosen, Qt::MatchExactly);
  if (!same.isEmpty()) file_->setCurrentItem(same.first());
}

void FileBrowser::NameTyped(const QString& name) {
  // The selection follows a name typed into the box: the file of that name
  // when the list has one, none otherwise, so that the file read is never
  // one clicked before while the box names another.
  const QList<QListWidgetItem*> same = file_->findItems(name, Qt::MatchExactly);
  if (same.isEmpty()) {
    file_->clearSelection();
    file_->setCurrentItem(nullptr);
  } else {
    file_->setCurrentItem(same.first());
    file_->scrollToItem(same.first());
  }
}

void FileBrowser::SetPath(const QString& path) {
  const QFileInfo info(path);
  if (!info.isDir()) return;
  path_ = QDir::cleanPath(info.absoluteFilePath());
  // The drive list follows: the volume holding the directory.
  const QString root = QStorageInfo(path_).rootPath();
  const int i = drive_->findData(root);
  if (i >= 0 && i != drive_->currentIndex()) {
    filling_ = true;
    drive_->setCurrentIndex(i);
    filling_ = false;
  }
  FillDirectories();
  FillFiles();
}

QString FileBrowser::SelectedFile() const {
  const QListWidgetItem* item = file_->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

void FileBrowser::FillDirectories() {
  dir_->clear();
  // The ancestors from the root down to the directory, then its
  // subdirectories, indented one step deeper each.
  QStringList chain;
  for (QDir d(path_);;) {
    chain.prepend(d.absolutePath());
    if (!d.cdUp()) break;
  }
  int depth = 0;
  for (const QString& p : chain) {
    const QString name = depth == 0 ? p : QFileInfo(p).fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, dir_);
    item->setData(kPathRole, p);
    ++depth;
  }
  dir_->setCurrentRow(static_cast<int>(chain.size()) - 1);
  const QDir here(path_);
  for (const QString& sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, dir_);
    item->setData(kPathRole, here.absoluteFilePath(sub));
  }
}

void FileBrowser::FillFiles() {
  file_->clear();
  const QDir here(path_);
  // The program's data files are never offered as charts.
  for (const QString& name : here.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    if (!IsDataFile(here.filePath(name))) file_->addItem(name);
  }
  // The directory listing above leaves out names that are not UTF-8; they
  // follow, shown as Big5 when they read as Big5, and read by their bytes.
  std::vector<std::string> others;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path_.toStdString(), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code kind;
    if (!IsValidUtf8(name) && !it->is_directory(kind)) others.push_back(std::move(name));
  }
  std::sort(others.begin(), others.end());
  for (const std::string& name : others) {
    const std::optional<std::string> big5 = ConvertText(name, "UTF-8", "CP950");
    auto* item = new QListWidgetItem(big5 ? QString::fromStdString(*big5) : QString::fromLocal8Bit(name),
                                     file_);
    item->setData(kNameBytesRole, QByteArray::fromStdString(name));
  }
}

std::string FileBrowser::SelectedFilePath() const {
  const QListWidgetItem* item = file_->currentItem();
  if (!item || !item->isSelected()) return {};
  const QByteArray bytes = item->data(kNameBytesRole).toByteArray();
  return path_.toStdString() + "/" +
         (bytes.isEmpty() ? item->text().toStdString() : bytes.toStdString());
}

void FileBrowser::DriveChanged(int index) {
  if (filling_ || index < 0) return;
  SetPath(drive_->itemData(index).toString());
}

void FileBrowser::DirectoryActivated(QListWidgetItem* item) {
  if (item) SetPath(item->data(kPathRole).toString());
}

void FileBrowser::FileClicked(QListWidgetItem* item) {
  if (item) text_->setText(item->text());
}

BirthFields ChartFileFields(const ChartState& read) {
  // All of them: the seconds and 時辰不詳 too (the seconds were dropped here).
  return BirthFieldsOf(read);
}

Form3::Form3(Form1& main) : QWidget(&main, Qt::Dialog), main_(main) {
  setObjectName(QStringLiteral("Form3"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("開啟檔案"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(MingFont(14.4));
  setFixedSize(TwipsToPixels(this, 7500), TwipsToPixels(this, 5700, true));

  // Each list and box is its caption's buddy: a screen reader says the
  // caption for it.
  QLabel* dirLabel = Caption(this, "Label2", tr("目錄:"), 1680, 120, 1200);
  Dir1 = new QListWidget(this);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setFont(MingFont(9));
  PlaceTwips(Dir1, 840, 480, 2412, 2376);
  dirLabel->setBuddy(Dir1);
  QLabel* driveLabel = Caption(this, "Label3", tr("磁碟機"), 240, 3000, 1200);
  Drive1 = new QComboBox(this);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Drive1->setFont(MingFont(9));
  PlaceTwips(Drive1, 240, 3480, 2295, 336);
  driveLabel->setBuddy(Drive1);
  QLabel* nameLabel = Caption(this, "Label1", tr("您所選擇的檔案"), 4560, 120, 2400);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(TimesFont(12));
  PlaceTwips(Text1, 4320, 600, 2892, 384);
  nameLabel->setBuddy(Text1);
  File1 = new QListWidget(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setAccessibleName(tr("檔案"));
  File1->setFont(TimesFont(12));
  PlaceTwips(File1, 4320, 1200, 2892, 4296);
  syna = new QCheckBox(QStringLiteral("Second Chart"), this);
  syna->setObjectName(QStringLiteral("syna"));
  syna->setFont(MingFont(9));
  PlaceTwips(syna, 480, 3960, 1800, 372);
  Command2 = new QPushButton(tr("取  消"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  PlaceTwips(Command2, 720, 4560, 1335, 615);
  Command1 = new QPushButton(tr("確  定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  PlaceTwips(Command1, 2640, 4560, 1335, 615);

  browser_ = new FileBrowser(Drive1, Dir1, File1, Text1, this);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    close();
    main_.ShowMainWindow();
  });
  // Shown centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

bool Form3::Command1_Click() {
  // The name box only tells whether a file was chosen; the file read is
  // the one selected in the file list, and none selected counts as none.
  const QString name = browser_->SelectedFile();
  if (Text1->text().isEmpty() || name.isEmpty()) {
    ShowErrorMessage(this, tr("未選擇檔案名稱!!"));
    return false;
  }
  const QString path = browser_->Path() + QLatin1Char('/') + name;
  ChartState& s = main_.State();
  // The file is read beside the chart state: opening changes nothing until
  // a chart is computed from it, and a second chart never becomes the
  // birth data.
  ChartState read;
  const FileStatus fs = OpenChartFile(browser_->SelectedFilePath(), read);
  if (!fs.ok) {
    ShowErrorMessage(this, QString::fromStdString(fs.message));
    return false;
  }
  if (syna->isChecked()) {
    // The second chart is checked as a birth chart is.
    if (std::optional<BirthDataProblem> p = CheckBirthData(read)) {
      ShowErrorMessage(
          this, tr("第二張命盤「%1」:\n").arg(name) + QString::fromStdString(BirthDataMessage(*p)));
      return false;
    }
    std::optional<TransitRequest> req = SynastryRequest(read);
    if (!req) {
      ShowErrorMessage(this, tr("檔案「%1」的出生時間不是數字。").arg(path));
      return false;
    }
    std::vector<ContactRow> rows;
    ChartState computed = s;
    main_.ShowMainWindow();
    const PredictStatus st = ComputeTransitChart(computed, *req, main_.View(), rows);
    if (!st.ok()) {
      ShowErrorMessage(this, QString::fromStdString(st.message));
      return false;
    }
    s = computed;
    main_.RefreshLists();
    main_.Document().SetMainView([] { return tr("合盤"); }, ChartIdentity::Of(read));
    ShowTransitTableWindow(main_, rows);
  } else {
    // The birth data dialog shows the file's values; they become the birth
    // data when 確  認 accepts them (and the file the chart to open at the
    // next start, while they are not changed).
    const BirthFields f = ChartFileFields(read);
    NoteChartFromFile(main_, browser_->SelectedFilePath(), f);
    main_.ShowBirthDataDialog()->SetFields(f);
  }
  RememberChartFolder(browser_->Path());
  close();
  return true;
}

Form3* Form3::Open(Form1& main, bool second) {
  QPointer<Form3>& f = Instance();
  if (f.isNull()) f = new Form3(main);
  else f->browser_->Refresh();  // a chart saved meanwhile is listed
  f->show();
  f->raise();
  f->activateWindow();
  f->syna->setChecked(second);
  return f;
}

}  // namespace xh
