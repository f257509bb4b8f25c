// 展示 > 關係盤: the relationship charts of the natal chart and the second
// chart of the last 合盤 (chosen from a file or the library, as 合盤 chooses
// it; the two buttons open those choosers): 組合盤, 時空盤 or 馬盤, drawn in
// the main window alone (the wheel and the three lists) or around either
// person's natal chart with the contact table. The dialog names the second
// chart it will use; without one, 確定 says how to choose it.
#pragma once

#include <QWidget>

#include <optional>

#include "predict/relationship.h"
#include "ui/chart_document.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace xh {

class Form1;

class RelationshipDialog : public QWidget {
  Q_OBJECT
 public:
  explicit RelationshipDialog(Form1& main);

  // 確定: the chosen chart drawn; a message box (and nothing drawn) when
  // there is no second chart yet or a chart cannot be computed.
  bool Sure_Click();

  // The second chart the charts are made with: the one of the last 合盤.
  const std::optional<ChartIdentity>& Second() const { return second_; }
  void SetSecond(const ChartIdentity& second);

  static RelationshipDialog* Open(Form1& main);
  static RelationshipDialog* Current();

  QRadioButton* Composite;
  QRadioButton* Davison;
  QRadioButton* Marks;
  QRadioButton* Alone;
  QRadioButton* AgainstFirst;
  QRadioButton* AgainstSecond;
  QLabel* SecondLine;
  QPushButton* FromFile;
  QPushButton* FromLibrary;
  QPushButton* Sure;
  QPushButton* Cancel;

 private:
  void ShowSecond();

  Form1& main_;
  std::optional<ChartIdentity> second_;
};

// Remembers the second chart of every 合盤 the main window draws, for the
// dialog opened later.
void WatchRelationshipSecond(Form1& main);

}  // namespace xh
