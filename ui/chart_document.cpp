#include "ui/chart_document.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <utility>

#include "chart/chart_positions.h"
#include "core/numtext.h"

namespace xh {

namespace {

QString U(const std::string& s) { return QString::fromStdString(s); }

// A whole number typed as digits, or nothing.
bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::function<std::int64_t()>& PresentClock() {
  static std::function<std::int64_t()> clock;
  return clock;
}

}  // namespace

bool ChartIdentity::SameChart(const ChartIdentity& o) const {
  const BirthFields& a = fields;
  const BirthFields& b = o.fields;
  return a.name == b.name && a.place == b.place && a.year == b.year && a.month == b.month &&
         a.day == b.day && a.hour == b.hour && a.minute == b.minute && a.zone == b.zone &&
         a.longitude == b.longitude && a.latitude == b.latitude && a.second == b.second &&
         a.timeUnknown == b.timeUnknown;
}

QString ChartIdentity::Text() const {
  const QString name = fields.name.empty() ? ChartDocument::tr("未命名")
                                           : QString::fromStdString(fields.name);
  QString text = QStringLiteral("%1 %2 %3")
                     .arg(name,
                          ChartDocument::MomentText(fields.year, fields.month, fields.day, fields.hour,
                                                    fields.minute),
                          ChartDocument::ZoneText(fields.zone));
  // A chart without its birth time says so beside the moment it was taken at.
  if (fields.timeUnknown != TimeUnknown::Known) text += QLatin1Char(' ') + ChartDocument::tr("時辰不詳");
  return text;
}

namespace {

// The same orbs, under the same name where the name is said (orbs other
// than the program's): a copy of 預設 not yet edited draws as 預設 does.
bool SameOrbs(const OrbProfile& a, const OrbProfile& b) {
  return a.chart == b.chart && a.pair == b.pair && (a.HasDefaultOrbs() || a.name == b.name);
}

}  // namespace

bool ResultSource::SameChoices(const ChartChoices& now) const {
  if (!(choices.options == now.options)) return false;
  switch (orbs) {
    case OrbUse::None: return true;
    case OrbUse::Always: return SameOrbs(choices.orbs, now.orbs);
    case OrbUse::Contacts:
      return choices.contactsFollowOrbs == now.contactsFollowOrbs &&
             (!now.contactsFollowOrbs || SameOrbs(choices.orbs, now.orbs));
  }
  return true;
}

namespace {

// The orb profile a result takes, or the program's own.
OrbProfile OrbsTaken(const ResultSource& s) {
  const bool taken = s.orbs == OrbUse::Always ||
                     (s.orbs == OrbUse::Contacts && s.choices.contactsFollowOrbs);
  return taken ? s.choices.orbs : DefaultOrbProfile();
}

}  // namespace

QString ResultSource::ChoicesNote() const {
  return U(xh::ChoicesNote(choices.options, OrbsTaken(*this)));
}

QString ResultSource::ChoicesText() const {
  const ChartOptions& o = choices.options;
  QStringList parts;
  parts << (o.ephemeris == EphemerisChoice::Precise ? U(XhTr("xh::Listing", "精密星曆"))
                                                    : U(XhTr("xh::Listing", "本程式星曆")));
  parts << U(XhTr("xh::Terms", NameOf(o.houses).zh));
  for (const AddedPointName& n : AddedPointNames())
    if (IsOn(o.points, n.point)) parts << U(XhTr("xh::Terms", n.zh));
  parts << U(ZodiacLine(o.zodiac));
  const bool taken = orbs == OrbUse::Always || (orbs == OrbUse::Contacts && choices.contactsFollowOrbs);
  if (taken) parts << U(FillArgs(XhTr("xh::Listing", "容許度: %1"), {choices.orbs.name}));
  return parts.join(QStringLiteral("  "));
}

ChartDocument::ChartDocument(QObject* parent) : QObject(parent) {}

void ChartDocument::SetNatal(const ChartState& s) {
  ChartIdentity now = ChartIdentity::Of(s);
  ChartChoices choices = ChartChoices::Of(s);
  if (generation_ > 0 && now.SameChart(natal_)) {
    if (choices == choices_) return;
    choices_ = std::move(choices);
    emit ChoicesChanged();
    return;
  }
  natal_ = std::move(now);
  choices_ = std::move(choices);
  ++generation_;
  emit NatalChanged();
}

void ChartDocument::SetMainView(TechniqueName name, std::optional<ChartIdentity> second,
                                std::optional<TransitRequest> moving, bool personal) {
  const QString technique = name();
  SetMainView(technique, std::move(second), std::move(moving), personal);
  mainName_ = std::move(name);
}

bool ChartDocument::RenameMainView() {
  if (!mainName_) return false;
  mainView_.technique = mainName_();
  emit MainViewChanged();
  return true;
}

void ChartDocument::SetMainView(const QString& technique, std::optional<ChartIdentity> second,
                                std::optional<TransitRequest> moving, bool personal) {
  mainName_ = {};
  // The main window's aspect list takes the orb profile.
  mainView_ = Source(technique, std::move(second), OrbUse::Always);
  mainView_.personal = personal;
  moving_ = std::move(moving);
  emit MainViewChanged();
}

ResultSource ChartDocument::Source(const QString& technique, std::optional<ChartIdentity> second,
                                   OrbUse orbs) const {
  return ResultSource{natal_, std::move(second), technique, true, choices_, orbs};
}

QString ChartDocument::Title(const QString& base, const ResultSource& source) {
  QStringList parts{base};
  if (!source.technique.isEmpty()) parts << source.technique;
  if (source.personal) {
    QString chart = source.natal.Text();
    if (source.second) chart += tr(" ＋ ") + source.second->Text();
    parts << chart;
  }
  // The note's parts, two spaces apart in a listing, are parts of the title.
  if (const QString note = source.ChoicesNote(); !note.isEmpty())
    parts << note.split(QStringLiteral("  "));
  return parts.join(QStringLiteral(" — "));
}

std::vector<std::string> ChartDocument::PrintedSourceLines(const ResultSource& source,
                                                           bool withChoices) {
  std::vector<std::string> lines;
  if (source.personal) {
    lines.push_back(tr("命盤: %1").arg(source.natal.Text()).toStdString());
    if (source.second) lines.push_back(tr("第二張命盤: %1").arg(source.second->Text()).toStdString());
  }
  if (!source.technique.isEmpty()) lines.push_back(tr("方法: %1").arg(source.technique).toStdString());
  if (const QString note = source.ChoicesNote(); withChoices && !note.isEmpty())
    lines.push_back(tr("選項: %1").arg(note).toStdString());
  return lines;
}

QString ChartDocument::ZoneText(const std::string& zone) { return tr("時區 %1").arg(U(zone)); }

QString ChartDocument::MomentText(const std::string& year, const std::string& month,
                                  const std::string& day, const std::string& hour,
                                  const std::string& minute) {
  const std::string mm = IsDigits(minute) && minute.size() == 1 ? "0" + minute : minute;
  return QStringLiteral("%1/%2/%3 %4:%5").arg(U(year), U(month), U(day), U(hour), U(mm));
}

QString ChartDocument::RequestText(const TransitRequest& r) {
  return MomentText(FieldPlainText(r.year), FieldPlainText(r.month), FieldPlainText(r.day),
                    FieldPlainText(r.hour), FieldPlainText(r.minute)) +
         QLatin1Char(' ') + ZoneText(PlainForm(r.zone));
}

QString ChartDocument::TransitTechnique(const TransitRequest& r) {
  QString t = r.technique == kTechniqueProgression ? tr("次限法")
              : r.technique == kTechniqueTertiary  ? tr("三限法")
              : r.technique == kTechniqueSolarArc  ? tr("太陽弧")
                                                   : tr("流年星法");
  if (r.technique != kTechniqueTransit && r.reverse == 1) t += tr(" 逆向");
  return t + QLatin1Char(' ') + RequestText(r);
}

ChartBinding::ChartBinding(QWidget* window, ChartDocument& document)
    : QObject(window), window_(window), document_(&document) {
  setObjectName(QStringLiteral("ChartBinding"));
  line_ = new QLabel(window);
  line_->setObjectName(QStringLiteral("StaleChartLine"));
  line_->setWordWrap(true);
  line_->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #7a2e00; padding: 4px; }"));
  line_->hide();
  if (auto* box = qobject_cast<QBoxLayout*>(window->layout())) {
    box->insertWidget(0, line_);
  } else {
    line_->move(0, 0);
  }
  connect(&document, &ChartDocument::NatalChanged, this, &ChartBinding::DocumentChanged);
  connect(&document, &ChartDocument::ChoicesChanged, this, &ChartBinding::DocumentChanged);
}

ChartBinding* ChartBinding::Of(const QWidget* window) {
  return window == nullptr ? nullptr
                           : window->findChild<ChartBinding*>(QStringLiteral("ChartBinding"),
                                                              Qt::FindDirectChildrenOnly);
}

ChartBinding* ChartBinding::Bind(QWidget* window, ChartDocument& document, const QString& baseTitle,
                                 ResultSource source, Recompute recompute, std::vector<QWidget*> keep) {
  ChartBinding* b = Of(window);
  if (b != nullptr && b->document_ != &document) {
    delete b;
    b = nullptr;
  }
  if (b == nullptr) b = new ChartBinding(window, document);
  b->baseTitle_ = baseTitle;
  b->source_ = std::move(source);
  b->recompute_ = std::move(recompute);
  b->keep_.clear();
  for (QWidget* w : keep) b->keep_.emplace_back(w);
  b->SetStale(false);
  window->setWindowTitle(ChartDocument::Title(baseTitle, b->source_));
  return b;
}

bool ChartBinding::Current() const {
  return source_.natal.SameChart(document_->Natal()) && source_.SameChoices(document_->Choices());
}

void ChartBinding::DocumentChanged() {
  if (document_ == nullptr || !source_.personal || recomputing_) return;
  if (Current()) {
    SetStale(false);
    return;
  }
  if (recompute_) {
    // The window binds itself again with its new result; when it cannot
    // compute, it still shows the old chart and says so.
    recomputing_ = true;
    Recompute r = recompute_;
    r();
    recomputing_ = false;
    if (Current()) return;
  }
  SetStale(true);
}

void ChartBinding::SetStale(bool stale) {
  // A greyed window's line says what it still shows after every change.
  if (stale == stale_ && !stale) return;
  const bool greyed = stale_;
  stale_ = stale;
  if (stale) {
    if (!source_.natal.SameChart(document_->Natal())) {
      line_->setText(tr("此視窗仍是「%1」的結果，不是目前的命盤「%2」；請重新計算。")
                         .arg(source_.natal.Text(), document_->Natal().Text()));
    } else {
      // The same chart computed with other options or orbs.
      ResultSource now = source_;
      now.choices = document_->Choices();
      line_->setText(tr("此視窗仍是以「%1」計算的結果，不是目前的選項「%2」；請重新計算。")
                         .arg(source_.ChoicesText(), now.ChoicesText()));
    }
    line_->show();
    line_->raise();
    if (greyed) return;
    for (QWidget* w : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w == line_ || w->isWindow() || !w->isEnabled()) continue;
      if (std::find(keep_.begin(), keep_.end(), w) != keep_.end()) continue;
      w->setEnabled(false);
      disabled_.emplace_back(w);
    }
    window_->setWindowTitle(tr("（舊）") + ChartDocument::Title(baseTitle_, source_));
  } else {
    line_->hide();
    for (const QPointer<QWidget>& w : disabled_)
      if (w) w->setEnabled(true);
    disabled_.clear();
    window_->setWindowTitle(ChartDocument::Title(baseTitle_, source_));
  }
}

std::int64_t PresentUtcSeconds() {
  if (const auto& clock = PresentClock()) return clock();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void SetPresentClockForTesting(std::function<std::int64_t()> clock) {
  PresentClock() = std::move(clock);
}

LocalMoment PresentMomentInZone(float zoneDm) { return MomentAtZone(PresentUtcSeconds(), zoneDm); }

}  // namespace xh
