#include "ui/chart_document.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <utility>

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
  const QString name =
      fields.name.empty() ? ChartDocument::tr("未命名") : QString::fromStdString(fields.name);
  QString text = QStringLiteral("%1 %2 %3")
                     .arg(name,
                          ChartDocument::MomentText(fields.year, fields.month, fields.day, fields.hour,
                                                    fields.minute),
                          ChartDocument::ZoneText(fields.zone));
  // A chart without its birth time says so beside the moment it was taken at.
  if (fields.timeUnknown != TimeUnknown::Known) text += QLatin1Char(' ') + ChartDocument::tr("時辰不詳");
  return text;
}

ChartDocument::ChartDocument(QObject* parent) : QObject(parent) {}

void ChartDocument::SetNatal(const ChartState& s) {
  ChartIdentity now = ChartIdentity::Of(s);
  if (generation_ > 0 && now.SameChart(natal_)) return;
  natal_ = std::move(now);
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
  mainView_ = Source(technique, std::move(second));
  mainView_.personal = personal;
  moving_ = std::move(moving);
  emit MainViewChanged();
}

ResultSource ChartDocument::Source(const QString& technique,
                                   std::optional<ChartIdentity> second) const {
  return ResultSource{natal_, std::move(second), technique, true};
}

QString ChartDocument::Title(const QString& base, const ResultSource& source) {
  QStringList parts{base};
  if (!source.technique.isEmpty()) parts << source.technique;
  if (source.personal) {
    QString chart = source.natal.Text();
    if (source.second) chart += tr(" ＋ ") + source.second->Text();
    parts << chart;
  }
  return parts.join(QStringLiteral(" — "));
}

std::vector<std::string> ChartDocument::PrintedSourceLines(const ResultSource& source) {
  std::vector<std::string> lines;
  if (source.personal) {
    lines.push_back(tr("命盤: %1").arg(source.natal.Text()).toStdString());
    if (source.second)
      lines.push_back(tr("第二張命盤: %1").arg(source.second->Text()).toStdString());
  }
  if (!source.technique.isEmpty())
    lines.push_back(tr("方法: %1").arg(source.technique).toStdString());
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
  line_->setStyleSheet(
      QStringLiteral("QLabel { background: #fff3c4; color: #7a2e00; padding: 4px; }"));
  line_->hide();
  if (auto* box = qobject_cast<QBoxLayout*>(window->layout())) {
    box->insertWidget(0, line_);
  } else {
    line_->move(0, 0);
  }
  connect(&document, &ChartDocument::NatalChanged, this, &ChartBinding::NatalChanged);
}

ChartBinding* ChartBinding::Of(const QWidget* window) {
  return window == nullptr
             ? nullptr
             : window->findChild<ChartBinding*>(QStringLiteral("ChartBinding"),
                                                Qt::FindDirectChildrenOnly);
}

ChartBinding* ChartBinding::Bind(QWidget* window, ChartDocument& document,
                                 const QString& baseTitle, ResultSource source,
                                 Recompute recompute, std::vector<QWidget*> keep) {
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

void ChartBinding::NatalChanged() {
  if (document_ == nullptr || !source_.personal || recomputing_) return;
  if (source_.natal.SameChart(document_->Natal())) {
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
    if (source_.natal.SameChart(document_->Natal())) return;
  }
  SetStale(true);
}

void ChartBinding::SetStale(bool stale) {
  if (stale == stale_) return;
  stale_ = stale;
  if (stale) {
    line_->setText(tr("此視窗仍是「%1」的結果，不是目前的命盤「%2」；請重新計算。")
                       .arg(source_.natal.Text(), document_->Natal().Text()));
    line_->show();
    line_->raise();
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
