// The chart document: the chart (or the pair of charts) the user is working
// on, one for each main window (Form1::Document()), and the chart each
// result window was computed from.
//
// How a window uses it:
//  - Form1 calls SetNatal() after every natal chart it computes (typed in
//    the birth dialog, opened from a file, chosen in the library, stepped):
//    NatalChanged() is emitted when the chart is another one (other birth
//    data). Whatever the main window draws (natal, transit, synastry,
//    return, harmonic, lunation chart) it names with SetMainView(), which
//    emits MainViewChanged(); the main window's title follows it.
//  - A result window, each time it shows a result, calls
//    ChartBinding::Bind(window, document, title, source, ...): the binding
//    keeps a copy of the chart(s) the result came from (ResultSource),
//    titles the window with them and gives the lines its printed page
//    starts with (PrintedSourceLines). On NatalChanged() a window bound
//    with a recompute function computes again for the new chart; any other
//    window whose chart is no longer the document's is greyed (everything
//    but its print and close buttons disabled, so that nothing can combine
//    its chart with the new one) under a line naming the chart it still
//    shows. Binding it again with a new result makes it current again.
//    A change of the chart options or of the orb profile (ChoicesChanged())
//    is met the same way: the window computes again, or greys under a line
//    naming the choices it still shows; its title and printed page name
//    the zodiac and the orb profile when they are not the program's own.
//  - "Now" in any window is PresentUtcSeconds() read in the chart's own
//    zone (MomentAtZone), whatever the computer's zone; tests set the clock
//    with SetPresentClockForTesting.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/birth_input.h"
#include "chart/chart_state.h"
#include "predict/transit.h"

class QLabel;
class QWidget;

namespace xh {

// One person's chart as the user entered it: the ten birth fields in their
// plain text, the zone as stored.
struct ChartIdentity {
  BirthFields fields;

  static ChartIdentity Of(const ChartState& s) { return {BirthFieldsOf(s)}; }
  bool SameChart(const ChartIdentity& o) const;
  // "王小明 1961/9/30 7:09 時區 8" (the name 未命名 when there is none; a
  // chart without its birth time ends with 時辰不詳).
  QString Text() const;
};

// The choices a chart is computed with beyond its birth data: the chart
// options of 展示 (精密星曆, 宮位制, 附加點, 黃道) and the orb profile of
// 容許度設定 with its 交角表 switch.
struct ChartChoices {
  ChartOptions options;
  OrbProfile orbs = DefaultOrbProfile();
  bool contactsFollowOrbs = false;

  static ChartChoices Of(const ChartState& s) { return {s.Options, s.Orbs, s.ContactsFollowOrbs}; }
  bool operator==(const ChartChoices&) const = default;
};

// Whether a result takes the orb profile: not at all (大運法, 法達), always
// (the aspect list, the aspect grid, 星盤分析, the timeline), or as the
// contact table does, only when 交角表也採用 is on.
enum class OrbUse { None, Always, Contacts };

// What a result was computed from: the natal chart, the second person of a
// synastry (chosen by the user), and the technique with its settings
// ("流年星法 2027/1/3 14:05 時區 8", "次限法 逆向 …", "太陽返照 消歲差",
// "數律圖 5"). personal false: a result that no person's chart enters (the
// lunation table of a typed start and place); it never goes stale.
struct ResultSource {
  ChartIdentity natal;
  std::optional<ChartIdentity> second;
  QString technique;
  bool personal = true;
  // The choices it was computed with, and whether its orbs are theirs.
  ChartChoices choices;
  OrbUse orbs = OrbUse::None;

  // The choices that enter it: its orb profile only when it takes one.
  bool SameChoices(const ChartChoices& now) const;
  // What its headings add to say the choices when they are not the
  // program's own: "恆星黃道 (Lahiri)", "容許度: 寬鬆" (when its orbs are
  // the profile's), two spaces between; "" for the program's own.
  QString ChoicesNote() const;
  // Every choice that enters it, for the line of a greyed window:
  // "本程式星曆  普拉西度制  回歸黃道  容許度: 預設".
  QString ChoicesText() const;
};

class ChartDocument : public QObject {
  Q_OBJECT
 public:
  explicit ChartDocument(QObject* parent = nullptr);

  // The natal chart now worked on, and a counter raised by each change.
  const ChartIdentity& Natal() const { return natal_; }
  long Generation() const { return generation_; }
  // The choices it was last computed with.
  const ChartChoices& Choices() const { return choices_; }
  // Takes the birth data of s as the chart worked on and its options and
  // orbs as the choices: emits NatalChanged() when the birth data are not
  // the chart's before (the first call always does), ChoicesChanged() when
  // only the choices changed.
  void SetNatal(const ChartState& s);

  // What the main window draws now. For a transit or progression bi-wheel
  // moving is the request of its moving chart (as typed, before the
  // computation writes the progressed moment into it), which stepping
  // moves; empty for every other drawing.
  const ResultSource& MainView() const { return mainView_; }
  const std::optional<TransitRequest>& Moving() const { return moving_; }
  // personal false: a drawing no person's chart enters (a lunation chart).
  void SetMainView(const QString& technique, std::optional<ChartIdentity> second = {},
                   std::optional<TransitRequest> moving = {}, bool personal = true);
  // The same with a technique whose name is made by name (its tr() texts
  // and the values it names), so that it can be named again in another
  // language: RenameMainView does, and is false for a name given as text.
  using TechniqueName = std::function<QString()>;
  void SetMainView(TechniqueName name, std::optional<ChartIdentity> second = {},
                   std::optional<TransitRequest> moving = {}, bool personal = true);
  bool RenameMainView();
  // The source of a result of the natal chart by technique, computed with
  // the document's choices (orbs: whether it takes the orb profile).
  ResultSource Source(const QString& technique, std::optional<ChartIdentity> second = {},
                      OrbUse orbs = OrbUse::None) const;

  // A window title: "base — technique — chart" (and "＋ second chart"),
  // then the source's ChoicesNote() when there is one.
  static QString Title(const QString& base, const ResultSource& source);
  // The lines a printed page of the result starts with: 命盤, 第二張命盤
  // (synastry) and 方法, then (withChoices) 選項: its ChoicesNote() when
  // there is one.
  static std::vector<std::string> PrintedSourceLines(const ResultSource& source,
                                                     bool withChoices = true);
  // "時區 8", "時區 -5.3".
  static QString ZoneText(const std::string& zone);
  // "2027/1/3 14:05" of a date and clock time as whole numbers or texts.
  static QString MomentText(const std::string& year, const std::string& month, const std::string& day,
                            const std::string& hour, const std::string& minute);
  // The moving chart's moment of a transit request: "2027/1/3 14:05 時區 8".
  static QString RequestText(const TransitRequest& r);
  // The technique of a transit or progression request with its moment:
  // "流年星法 2027/1/3 14:05 時區 8", "次限法 逆向 1990/1/1 0:00 時區 8".
  static QString TransitTechnique(const TransitRequest& r);

 signals:
  void NatalChanged();
  void ChoicesChanged();
  void MainViewChanged();

 private:
  ChartIdentity natal_;
  ChartChoices choices_;
  long generation_ = 0;
  ResultSource mainView_;
  TechniqueName mainName_;
  std::optional<TransitRequest> moving_;
};

// The chart(s) a result window shows, kept beside it (a child of the
// window). See the header comment for its use.
class ChartBinding : public QObject {
  Q_OBJECT
 public:
  using Recompute = std::function<void()>;
  // Binds window to source (again, for a new result): the window's title is
  // Title(baseTitle, source) and it is current. recompute, when given, runs
  // on every change of the document's natal chart (it binds the window
  // again with its new result); without it the window greys when its chart
  // is no longer the document's. The same on a change of the choices
  // (ChoicesChanged) that enter the source: the window computes again, or
  // greys under a line naming the choices it still shows. keep: the buttons
  // that stay usable on a greyed window (print, close).
  static ChartBinding* Bind(QWidget* window, ChartDocument& document, const QString& baseTitle,
                            ResultSource source, Recompute recompute = {},
                            std::vector<QWidget*> keep = {});
  // The binding of window, or nullptr.
  static ChartBinding* Of(const QWidget* window);

  const ResultSource& Source() const { return source_; }
  // Greyed: the document's natal chart, or the choices that enter the
  // result, are not the ones shown.
  bool Stale() const { return stale_; }
  // The line naming the chart still shown (hidden while current).
  QLabel* StaleLine() const { return line_; }
  // withChoices false: for a page whose drawing names the choices itself.
  std::vector<std::string> PrintedLines(bool withChoices = true) const {
    return ChartDocument::PrintedSourceLines(source_, withChoices);
  }

 private:
  ChartBinding(QWidget* window, ChartDocument& document);
  // Shows the document's chart with its choices.
  bool Current() const;
  void DocumentChanged();
  void SetStale(bool stale);

  QWidget* window_;
  QPointer<ChartDocument> document_;
  QString baseTitle_;
  ResultSource source_;
  Recompute recompute_;
  std::vector<QPointer<QWidget>> keep_;
  std::vector<QPointer<QWidget>> disabled_;  // what greying disabled
  QLabel* line_ = nullptr;
  bool stale_ = false;
  bool recomputing_ = false;
};

// The present moment, seconds since 1970 UTC: the system clock, or the
// clock a test set (an empty function gives the system clock back).
std::int64_t PresentUtcSeconds();
void SetPresentClockForTesting(std::function<std::int64_t()> clock);
// The present moment as the clock of the chart's zone (h.mm) reads it.
LocalMoment PresentMomentInZone(float zoneDm);

}  // namespace xh
