// 容許度設定: the orb profiles (展示 > 容許度設定…). A table of the nine
// aspects against the four classes of bodies for the aspects within one
// chart and another for those between two charts; profiles made new,
// copied, renamed and deleted (預設, the program's orbs, is read-only); and
// whether the contact table follows the profile. 確定 or 套用 stores the
// profiles in OrbProfileFolder(), remembers the chosen one in the settings
// (orbs/profile, orbs/contacts) and draws the chart again with it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/orbs.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace xh {

class Form1;
struct ChartState;

// The remembered choice put into s (預設 when none, or when the stored
// profile of that name is gone or no longer reads: then the returned line
// says so, to be shown at the start; empty otherwise).
QString LoadOrbChoice(ChartState& s);
void SaveOrbChoice(const ChartState& s);

// Adds 容許度設定… to menu.
void AddOrbSettingsItem(Form1& main, QMenu* menu);

class OrbDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OrbDialog(Form1& main, QWidget* parent = nullptr);

  QComboBox* Profiles = nullptr;
  QPushButton *NewButton = nullptr, *CopyButton = nullptr, *RenameButton = nullptr,
              *DeleteButton = nullptr;
  QTabWidget* Tables = nullptr;
  QCheckBox* ContactsFollow = nullptr;
  QLabel* Note = nullptr;
  QPushButton *OkButton = nullptr, *ApplyButton = nullptr, *CancelButton = nullptr;
  // The spin box of aspect k (1..9) and class c of a table (0: within one
  // chart, 1: between two charts).
  QDoubleSpinBox* Cell(int table, int k, BodyClass c) const;

  // Asks for a profile's name (the window tests answer it themselves);
  // an empty answer gives up.
  std::function<QString(const QString& title, const QString& initial)> askName;

  // Stores the profiles and puts the chosen one to use; false (and a
  // message) when a profile cannot be written or the chart not drawn.
  bool Apply();

 private:
  void ShowProfile(int index);
  void Edited(int table, int k, BodyClass c, double value);
  void AddProfile(bool copy);
  void RenameProfile();
  void DeleteProfile();
  std::optional<QString> NewName(const QString& title, const QString& initial);

  Form1& main_;
  std::vector<OrbProfile> profiles_;    // 0: 預設, then the stored ones
  std::vector<bool> changed_;           // to be written
  std::vector<std::string> removed_;    // stored names to remove
  std::vector<QDoubleSpinBox*> cells_;  // table, kind, class
};

}  // namespace xh
