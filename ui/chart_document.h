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
};

class ChartDocument : public QObject {
  Q_OBJECT
 public:
  explicit ChartDocument(QObject* parent = nullptr);

  // The natal chart now worked on, and a counter raised by each change.
  const ChartIdentity& Natal() const { return natal_; }
  long Generation() const { return generation_; }
  // Takes the birth data of s as the chart worked on: emits NatalChanged()
  // when they are not the chart's before (the first call always does).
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
  // The source of a result of the natal chart by technique.
  ResultSource Source(const QString& technique, std::optional<ChartIdentity> second = {}) const;

  // A window title: "base — technique — chart" (and "＋ second chart").
  static QString Title(const QString& base, const ResultSource& source);
  // The lines a printed page of the result starts with: 命盤, 第二張命盤
  // (synastry) and 方法.
  static std::vector<std::string> PrintedSourceLines(const ResultSource& source);
  // "時區 8", "時區 -5.3".
  static QString ZoneText(const std::string& zone);
  // "2027/1/3 14:05" of a date and clock time as whole numbers or texts.
  static QString MomentText(const std::string& year, const std::string& month,
                            const std::string& day, const std::string& hour,
                            const std::string& minute);
  // The moving chart's moment of a transit request: "2027/1/3 14:05 時區 8".
  static QString RequestText(const TransitRequest& r);
  // The technique of a transit or progression request with its moment:
  // "流年星法 2027/1/3 14:05 時區 8", "次限法 逆向 1990/1/1 0:00 時區 8".
  static QString TransitTechnique(const TransitRequest& r);

 signals:
  void NatalChanged();
  void MainViewChanged();

 private:
  ChartIdentity natal_;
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
  // is no longer the document's. keep: the buttons that stay usable on a
  // greyed window (print, close).
  static ChartBinding* Bind(QWidget* window, ChartDocument& document, const QString& baseTitle,
                            ResultSource source, Recompute recompute = {},
                            std::vector<QWidget*> keep = {});
  // The binding of window, or nullptr.
  static ChartBinding* Of(const QWidget* window);

  const ResultSource& Source() const { return source_; }
  // Greyed: the document's natal chart is not the one shown.
  bool Stale() const { return stale_; }
  // The line naming the chart still shown (hidden while current).
  QLabel* StaleLine() const { return line_; }
  std::vector<std::string> PrintedLines() const {
    return ChartDocument::PrintedSourceLines(source_);
  }

 private:
  ChartBinding(QWidget* window, ChartDocument& document);
  void NatalChanged();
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
