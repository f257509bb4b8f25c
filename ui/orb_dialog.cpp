/*
 * Edits named sets of aspect orbs and puts the chosen one into the chart state. The dialog works
 * on copies: profiles_, changed_ and the combo box share one index, with the built-in profile at
 * 0, while removed_ collects names to delete. Apply alone passes the edits on, first to the
 * profile folder, then to the chart state, then to the stored choice, computing the natal chart
 * again when the orbs in use have changed. LoadOrbChoice finds the stored choice by name alone, so
 * names have to stay unique.
 */
#include "ui/orb_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/chart_state.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace xh {

namespace {

QSettings Settings() { return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr BodyClass kClasses[] = {BodyClass::Luminary, BodyClass::Personal, BodyClass::Outer,
                                  BodyClass::Point};

// The rows: the aspect list's names with their angles.
const char* const kKindTexts[] = {
    QT_TRANSLATE_NOOP("xh::OrbDialog", "會 (0°)"),     QT_TRANSLATE_NOOP("xh::OrbDialog", "沖 (180°)"),
    QT_TRANSLATE_NOOP("xh::OrbDialog", "拱 (120°)"),   QT_TRANSLATE_NOOP("xh::OrbDialog", "刑 (90°)"),
    QT_TRANSLATE_NOOP("xh::OrbDialog", "半刑 (45°)"),  QT_TRANSLATE_NOOP("xh::OrbDialog", "半刑 (135°)"),
    QT_TRANSLATE_NOOP("xh::OrbDialog", "半合 (60°)"),  QT_TRANSLATE_NOOP("xh::OrbDialog", "四合 (30°)"),
    QT_TRANSLATE_NOOP("xh::OrbDialog", "四合 (150°)"),
};
// Indexed by the value of a BodyClass, so the order here has to follow that enumeration; the order
// of kClasses only decides how the classes are visited.
const char* const kClassTexts[] = {
    QT_TRANSLATE_NOOP("xh::OrbDialog", "日月"),
    QT_TRANSLATE_NOOP("xh::OrbDialog", "個人行星"),
    QT_TRANSLATE_NOOP("xh::OrbDialog", "外行星"),
    QT_TRANSLATE_NOOP("xh::OrbDialog", "點"),
};

// Flat index into cells_: table, then kind, then class. k counts from 1, so 1 is taken off first.
// With nine kinds and four classes, table 1, k 2 and a class of value 3 give (1 * 9 + 1) * 4 + 3 =
// 43.
std::size_t CellIndex(int table, int k, BodyClass c) {
  return (static_cast<std::size_t>(table) * kOrbKinds + static_cast<std::size_t>(k - 1)) * kBodyClasses +
         static_cast<std::size_t>(c);
}

// Table 0 holds the orbs within one chart; any other number gives those between two charts.
OrbTable& TableOf(OrbProfile& p, int table) { return table == 0 ? p.chart : p.pair; }

}  // namespace

// The default profile goes in first, so a stored name that no profile bears still leaves usable
// orbs. The result is empty when the default or the stored profile was taken, otherwise a message
// for the user. The contacts flag is restored in both cases and is false when nothing was stored.
QString LoadOrbChoice(ChartState& s) {
  const QSettings set = Settings();
  const std::string name = set.value(QStringLiteral("orbs/profile")).toString().toStdString();
  s.Orbs = DefaultOrbProfile();
  s.ContactsFollowOrbs = set.value(QStringLiteral("orbs/contacts"), false).toBool();
  if (name.empty() || name == kDefaultOrbProfileName) return {};
  for (OrbProfile& p : StoredOrbProfiles(OrbProfileFolder())) {
    if (p.name != name) continue;
    s.Orbs = std::move(p);
    return {};
  }
  return QCoreApplication::translate("xh::OrbDialog", "容許度設定「%1」已不在或無法讀取, 改用預設。")
      .arg(Q(name));
}

// Stores the profile's name, not its orbs, so the profile itself has to be in the folder for
// LoadOrbChoice to find it later.
void SaveOrbChoice(const ChartState& s) {
  QSettings set = Settings();
  set.setValue(QStringLiteral("orbs/profile"), Q(s.Orbs.name));
  set.setValue(QStringLiteral("orbs/contacts"), s.ContactsFollowOrbs);
}

void AddOrbSettingsItem(Form1& main, QMenu* menu) {
  QAction* a = menu->addAction(QString());
  a->setObjectName(QStringLiteral("OrbSettings"));
  SetTranslatedText(a, "xh::OrbDialog", QT_TRANSLATE_NOOP("xh::OrbDialog", "容許度設定…"));
  // The dialog is shown without blocking and deletes itself when closed, so no pointer to it is
  // kept.
  QObject::connect(a, &QAction::triggered, &main, [&main] {
    auto* d = new OrbDialog(main, &main);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
  });
}

OrbDialog::OrbDialog(Form1& main, QWidget* parent) : QDialog(parent), main_(main) {
  setObjectName(QStringLiteral("OrbDialog"));
  setWindowTitle(tr("容許度設定"));
  // Cancelling the input gives an empty string, which NewName takes as no name.
  askName = [this](const QString& title, const QString& initial) {
    return QInputDialog::getText(this, title, tr("名稱:"), QLineEdit::Normal, initial);
  };

  profiles_.push_back(DefaultOrbProfile());
  for (OrbProfile& p : StoredOrbProfiles(OrbProfileFolder())) profiles_.push_back(std::move(p));
  // Profiles just read match the folder, so none is marked for writing.
  changed_.assign(profiles_.size(), false);

  Profiles = new QComboBox(this);
  Profiles->setObjectName(QStringLiteral("Profiles"));
  Profiles->setMinimumContentsLength(12);
  for (const OrbProfile& p : profiles_) Profiles->addItem(Q(p.name));
  NewButton = new QPushButton(tr("新增"), this);
  CopyButton = new QPushButton(tr("複製"), this);
  RenameButton = new QPushButton(tr("改名"), this);
  DeleteButton = new QPushButton(tr("刪除"), this);
  NewButton->setObjectName(QStringLiteral("NewButton"));
  CopyButton->setObjectName(QStringLiteral("CopyButton"));
  RenameButton->setObjectName(QStringLiteral("RenameButton"));
  DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
  auto* top = new QHBoxLayout;
  auto* profileLabel = new QLabel(tr("設定:"), this);
  profileLabel->setBuddy(Profiles);
  top->addWidget(profileLabel);
  top->addWidget(Profiles, 1);
  for (QPushButton* b : {NewButton, CopyButton, RenameButton, DeleteButton}) top->addWidget(b);

  Tables = new QTabWidget(this);
  Tables->setObjectName(QStringLiteral("Tables"));
  Tables->tabBar()->setAccessibleName(tr("容許度表"));
  cells_.assign(2 * kOrbKinds * kBodyClasses, nullptr);
  const QString captions[] = {tr("一張盤內"), tr("兩張盤之間")};
  const QString uses[] = {tr("行星交角狀況、相位表、相位格局"),
                          tr("合盤的相位表、流年時間表, 及勾選時的交角表")};
  for (int t = 0; t < 2; ++t) {
    auto* page = new QWidget(Tables);
    auto* grid = new QGridLayout(page);
    // Row 0 carries the class captions and rows 1 to kOrbKinds the aspects, so this note takes the
    // row below them, across the caption column and the class columns.
    grid->addWidget(new QLabel(tr("用於: %1").arg(uses[t]), page), static_cast<int>(kOrbKinds) + 1, 0, 1,
                    static_cast<int>(kBodyClasses) + 1);
    for (std::size_t c = 0; c < kBodyClasses; ++c)
      grid->addWidget(new QLabel(tr(kClassTexts[c]), page), 0, static_cast<int>(c) + 1, Qt::AlignCenter);
    for (int k = 1; k <= static_cast<int>(kOrbKinds); ++k) {
      grid->addWidget(new QLabel(tr(kKindTexts[k - 1]), page), k, 0);
      for (BodyClass c : kClasses) {
        auto* box = new QDoubleSpinBox(page);
        box->setObjectName(QStringLiteral("orb_%1_%2_%3").arg(t).arg(k).arg(static_cast<int>(c)));
        box->setRange(0, kMaxOrbDeg);
        box->setDecimals(2);
        box->setSingleStep(0.5);
        box->setSuffix(QStringLiteral("°"));
        box->setAccessibleName(
            tr("%1 %2 (%3)")
                .arg(tr(kKindTexts[k - 1]), tr(kClassTexts[static_cast<std::size_t>(c)]), captions[t]));
        grid->addWidget(box, k, static_cast<int>(c) + 1);
        cells_[CellIndex(t, k, c)] = box;
        // The cell's coordinates are captured by value, because the loop variables are gone when
        // the signal arrives.
        connect(box, &QDoubleSpinBox::valueChanged, this,
                [this, t, k, c](double v) { Edited(t, k, c, v); });
      }
    }
    Tables->addTab(page, captions[t]);
  }

  ContactsFollow = new QCheckBox(tr("交角表也依此容許度 (不勾: 交角表用其固定的容許度)"), this);
  ContactsFollow->setObjectName(QStringLiteral("ContactsFollow"));
  ContactsFollow->setChecked(main_.State().ContactsFollowOrbs);
  Note = new QLabel(this);
  Note->setWordWrap(true);
  OkButton = new QPushButton(tr("確定"), this);
  ApplyButton = new QPushButton(tr("套用"), this);
  CancelButton = new QPushButton(tr("取消"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  for (QPushButton* b : {OkButton, ApplyButton, CancelButton}) bottom->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Tables, 1);
  layout->addWidget(Note);
  layout->addWidget(ContactsFollow);
  layout->addLayout(bottom);

  connect(Profiles, &QComboBox::currentIndexChanged, this, [this](int i) { ShowProfile(i); });
  connect(NewButton, &QPushButton::clicked, this, [this] { AddProfile(false); });
  connect(CopyButton, &QPushButton::clicked, this, [this] { AddProfile(true); });
  connect(RenameButton, &QPushButton::clicked, this, [this] { RenameProfile(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteProfile(); });
  connect(ApplyButton, &QPushButton::clicked, this, [this] { Apply(); });
  // A failed Apply keeps the dialog open with the edits still in it. Cancel drops only what was
  // changed since the last Apply.
  connect(OkButton, &QPushButton::clicked, this, [this] {
    if (Apply()) accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // Stays at the default when no listed profile bears the name in use.
  int current = 0;
  for (std::size_t i = 0; i < profiles_.size(); ++i)
    if (profiles_[i].name == main_.State().Orbs.name) current = static_cast<int>(i);
  Profiles->setCurrentIndex(current);
  // Called directly because the box already stands at index 0 after filling: setting 0 again emits
  // no signal, and the cells would stay unfilled.
  ShowProfile(current);
}

QDoubleSpinBox* OrbDialog::Cell(int table, int k, BodyClass c) const {
  return cells_[CellIndex(table, k, c)];
}

// Fills both tables from the profile at index. The bounds check also covers the -1 that a combo
// box reports when it has no current entry.
void OrbDialog::ShowProfile(int index) {
  if (index < 0 || index >= static_cast<int>(profiles_.size())) return;
  OrbProfile& p = profiles_[static_cast<std::size_t>(index)];
  const bool fixed = index == 0;
  for (int t = 0; t < 2; ++t)
    for (int k = 1; k <= static_cast<int>(kOrbKinds); ++k)
      for (BodyClass c : kClasses) {
        QDoubleSpinBox* box = Cell(t, k, c);
        // Without the blocker, setValue would reach Edited and mark the profile as changed merely
        // for being shown. It would also write back the value as rounded to two decimals, so that
        // 1.234 became 1.23.
        const QSignalBlocker quiet(box);
        box->setValue(TableOf(p, t).deg[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c)]);
        // 預設 is shown as plainly as the others, but cannot be changed.
        box->setReadOnly(fixed);
        box->setButtonSymbols(fixed ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
      }
  RenameButton->setEnabled(!fixed);
  DeleteButton->setEnabled(!fixed);
  Note->setText(fixed ? tr("「預設」是本程式的容許度, 不能更改; 要改請先複製。") : QString());
}

// Changes only the dialog's copy; the folder and the chart state wait for Apply. Index 0 is
// refused here too, so the default keeps its orbs whatever the cells do.
void OrbDialog::Edited(int table, int k, BodyClass c, double value) {
  const int i = Profiles->currentIndex();
  if (i <= 0) return;
  TableOf(profiles_[static_cast<std::size_t>(i)], table)
      .deg[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c)] = value;
  changed_[static_cast<std::size_t>(i)] = true;
}

// Asks for a name and returns it trimmed, or nothing when it cannot be used. A cancelled or blank
// input ends quietly, while a forbidden or duplicate name is told in a message box.
std::optional<QString> OrbDialog::NewName(const QString& title, const QString& initial) {
  const QString name = askName(title, initial).trimmed();
  if (name.isEmpty()) return std::nullopt;
  const std::string n = name.toStdString();
  if (!ValidOrbProfileName(n)) {
    ShowErrorMessage(this,
                     tr("名稱不能用: 「%1」 (不可為「預設」, 不可含 / 或 \\, 至多 40 字)").arg(name));
    return std::nullopt;
  }
  if (std::any_of(profiles_.begin(), profiles_.end(),
                  [&](const OrbProfile& p) { return p.name == n; })) {
    ShowErrorMessage(this, tr("已有名為「%1」的容許度設定").arg(name));
    return std::nullopt;
  }
  return name;
}

void OrbDialog::AddProfile(bool copy) {
  const int from = std::max(0, Profiles->currentIndex());
  const std::optional<QString> name = NewName(
      copy ? tr("複製容許度設定") : tr("新增容許度設定"),
      copy ? tr("%1 複本").arg(Q(profiles_[static_cast<std::size_t>(from)].name)) : QString());
  if (!name) return;
  // A copy takes the orbs as they stand in the dialog, including edits not yet applied; a new
  // profile starts from the default's.
  OrbProfile p = copy ? profiles_[static_cast<std::size_t>(from)] : DefaultOrbProfile();
  p.name = name->toStdString();
  profiles_.push_back(std::move(p));
  changed_.push_back(true);
  Profiles->addItem(*name);
  // Selecting the entry runs ShowProfile, which checks the index against profiles_, so the profile
  // has to be appended before this.
  Profiles->setCurrentIndex(Profiles->count() - 1);
}

void OrbDialog::RenameProfile() {
  const int i = Profiles->currentIndex();
  if (i <= 0) return;
  OrbProfile& p = profiles_[static_cast<std::size_t>(i)];
  const std::optional<QString> name = NewName(tr("改名"), Q(p.name));
  if (!name) return;
  // A rename is a deletion of the old name plus a write under the new one, both left to Apply. The
  // old name has to be noted before it is overwritten.
  removed_.push_back(p.name);
  p.name = name->toStdString();
  changed_[static_cast<std::size_t>(i)] = true;
  Profiles->setItemText(i, *name);
}

void OrbDialog::DeleteProfile() {
  const int i = Profiles->currentIndex();
  if (i <= 0) return;
  const OrbProfile& p = profiles_[static_cast<std::size_t>(i)];
  if (!AskQuestion(this, tr("刪除"), tr("刪除容許度設定「%1」?").arg(Q(p.name)))) return;
  // p refers into profiles_, so its name is taken before the erase ends that reference.
  removed_.push_back(p.name);
  // Both vectors shrink before the combo box does, because removeItem can emit an index change and
  // ShowProfile then reads profiles_ by the new index. Deleting entry 1 of 0 to 2 moves the former
  // 2 to 1 in all three.
  profiles_.erase(profiles_.begin() + i);
  changed_.erase(changed_.begin() + i);
  Profiles->removeItem(i);
  Profiles->setCurrentIndex(0);
}

bool OrbDialog::Apply() {
  const std::filesystem::path folder = OrbProfileFolder();
  // A removed name may be in use again, for instance when A was renamed to B and a new A was
  // added. Such a name is skipped, since it now belongs to a listed profile.
  for (const std::string& name : removed_)
    if (std::none_of(profiles_.begin(), profiles_.end(),
                     [&](const OrbProfile& p) { return p.name == name; }))
      DeleteOrbProfile(folder, name);
  removed_.clear();
  // Starts at 1 because the built-in default is not written to the folder.
  for (std::size_t i = 1; i < profiles_.size(); ++i) {
    if (!changed_[i]) continue;
    std::string error;
    if (!SaveOrbProfile(folder, profiles_[i], error)) {
      ShowErrorMessage(this, Q(error));
      // Profiles written before the failure have their mark cleared already, so the next Apply
      // resumes with the one that failed.
      return false;
    }
    changed_[i] = false;
  }
  ChartState& s = main_.State();
  // A copy, not a reference: it is compared with the new orbs and put back if the computation
  // fails.
  const OrbProfile before = s.Orbs;
  const bool followedBefore = s.ContactsFollowOrbs;
  s.Orbs = profiles_[static_cast<std::size_t>(std::max(0, Profiles->currentIndex()))];
  s.ContactsFollowOrbs = ContactsFollow->isChecked();
  if (s.Orbs == before && s.ContactsFollowOrbs == followedBefore) return true;
  // The new orbs have to be in the state before this call, which computes from it. Without a birth
  // minute there is no chart to compute and the choice is simply stored. On failure both settings
  // return to their old values and the stored choice is left alone, but profile files already
  // written stay.
  if (!s.BirthMinute.IsEmpty() && !main_.ComputeNatalChart()) {
    s.Orbs = before;
    s.ContactsFollowOrbs = followedBefore;
    return false;
  }
  // The open result windows have followed the new orbs (their bindings
  // compute again, or grey those that cannot).
  SaveOrbChoice(s);
  raise();
  return true;
}

}  // namespace xh
