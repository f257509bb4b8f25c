#include "ui/last_chart.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <optional>

#include "chart/chart_file.h"
#include "library/chart_library.h"
#include "ui/chart_document.h"
#include "ui/chart_library_window.h"
#include "ui/language.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/open_chart_dialog.h"

namespace xh {

namespace {

constexpr const char* kContext = "xh::LastChart";
QString T(const char* source) { return QCoreApplication::translate(kContext, source); }

QSettings Settings() { return QSettings(QStringLiteral("XingHeng"), QStringLiteral("xingheng")); }

const QString kReopenKey = QStringLiteral("start/reopenLast");
const QString kKindKey = QStringLiteral("start/last/kind");
const QString kFileKey = QStringLiteral("start/last/file");
const QString kIdKey = QStringLiteral("start/last/libraryId");
const QString kFieldsKey = QStringLiteral("start/last/fields/");
// A typed chart without its birth time: "noon" or "sunrise" (absent: the
// time is known), as the hour and minute then hold that moment's.
const QString kTimeUnknownKey = QStringLiteral("start/last/fields/timeUnknown");

QString TimeUnknownText(TimeUnknown t) {
  switch (t) {
    case TimeUnknown::Noon: return QStringLiteral("noon");
    case TimeUnknown::Sunrise: return QStringLiteral("sunrise");
    case TimeUnknown::Known: break;
  }
  return {};
}

TimeUnknown TimeUnknownOf(const QString& text) {
  if (text == QLatin1String("noon")) return TimeUnknown::Noon;
  if (text == QLatin1String("sunrise")) return TimeUnknown::Sunrise;
  return TimeUnknown::Known;
}

// The fields with their names in the settings.
struct NamedField {
  const char* key;
  std::string BirthFields::*field;
};
constexpr NamedField kFields[] = {
    {"name", &BirthFields::name},        {"place", &BirthFields::place},
    {"year", &BirthFields::year},        {"month", &BirthFields::month},
    {"day", &BirthFields::day},          {"hour", &BirthFields::hour},
    {"minute", &BirthFields::minute},    {"second", &BirthFields::second},
    {"zone", &BirthFields::zone},        {"longitude", &BirthFields::longitude},
    {"latitude", &BirthFields::latitude}};

// The fields as the chart state keeps them once stored (the zone in its
// plain form); nothing for fields that cannot be stored.
std::optional<BirthFields> Stored(const BirthFields& f) {
  ChartState s;
  if (StoreBirthFields(s, f)) return std::nullopt;
  return BirthFieldsOf(s);
}

struct Origin {
  enum class Kind { File, Library, Typed } kind = Kind::Typed;
  std::string path;
  std::int64_t id = 0;
  BirthFields fields;  // as stored
};

// Remembers each natal chart main draws, with its origin when it is the
// chart last read from a file or the library; clears the start line once
// another chart is drawn.
class Recorder : public QObject {
 public:
  explicit Recorder(Form1& main) : QObject(&main), main_(main) {
    setObjectName(QStringLiteral("LastChartRecorder"));
    connect(&main, &Form1::NatalComputed, this, [this] { Record(); });
  }
  static Recorder* Of(Form1& main) {
    return main.findChild<Recorder*>(QStringLiteral("LastChartRecorder"));
  }

  void Note(Origin o) { pending_ = std::move(o); }

  // Also what the start-up drew.
  void Record() {
    const BirthFields shown = BirthFieldsOf(main_.State());
    QSettings s = Settings();
    if (pending_ && ChartIdentity{pending_->fields}.SameChart(ChartIdentity{shown})) {
      if (pending_->kind == Origin::Kind::File) {
        s.setValue(kKindKey, QStringLiteral("file"));
        s.setValue(kFileKey, QByteArray::fromStdString(pending_->path));
      } else if (pending_->kind == Origin::Kind::Library) {
        s.setValue(kKindKey, QStringLiteral("library"));
        s.setValue(kIdKey, static_cast<qlonglong>(pending_->id));
      } else {
        s.setValue(kKindKey, QStringLiteral("typed"));
      }
    } else {
      pending_.reset();
      s.setValue(kKindKey, QStringLiteral("typed"));
    }
    for (const NamedField& n : kFields)
      s.setValue(kFieldsKey + QLatin1String(n.key), QString::fromStdString(shown.*n.field));
    if (shown.timeUnknown == TimeUnknown::Known) s.remove(kTimeUnknownKey);
    else s.setValue(kTimeUnknownKey, TimeUnknownText(shown.timeUnknown));
  }

 private:
  Form1& main_;
  std::optional<Origin> pending_;
};

QLabel* StartLine(const Form1& main) { return main.findChild<QLabel*>(QStringLiteral("startNote")); }

void ShowStartLine(Form1& main, const QString& text, const QString& detail) {
  QLabel* line = StartLine(main);
  if (line == nullptr) {
    line = new QLabel(&main);
    line->setObjectName(QStringLiteral("startNote"));
    line->setFont(MingFont(10));
    main.statusBar()->addWidget(line);
    // Gone once another chart is drawn.
    QObject::connect(&main, &Form1::NatalComputed, line, [line] { line->clear(); });
  }
  line->setText(text);
  line->setToolTip(detail);
}

// Why the last chart could not be opened: a short line for the status
// bar (ending in 以現在的時間起盤。) and the whole reason for its tooltip.
struct StartProblem {
  QString line, detail;
};

QString PresentMoment() { return T(QT_TRANSLATE_NOOP("xh::LastChart", "以現在的時間起盤。")); }

// The last chart's birth data and its origin, or nothing with the reason
// in problem (nothing there either when no chart was shown yet).
std::optional<Origin> LastChart(StartProblem& problem) {
  const QSettings s = Settings();
  const QString kind = s.value(kKindKey).toString();
  Origin o;
  if (kind == QLatin1String("file")) {
    o.kind = Origin::Kind::File;
    o.path = s.value(kFileKey).toByteArray().toStdString();
    ChartState read;
    const FileStatus fs = OpenChartFile(o.path, read);
    if (!fs.ok) {
      const QString path = QFile::decodeName(QByteArray::fromStdString(o.path));
      problem = {T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤「%1」無法開啟, "))
                         .arg(QFileInfo(path).fileName()) +
                     PresentMoment(),
                 path + QStringLiteral(": ") + QString::fromStdString(fs.message)};
      return std::nullopt;
    }
    o.fields = ChartFileFields(read);
  } else if (kind == QLatin1String("library")) {
    o.kind = Origin::Kind::Library;
    o.id = s.value(kIdKey).toLongLong();
    library::Status st;
    auto lib = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    if (!lib) {
      problem = {T(QT_TRANSLATE_NOOP("xh::LastChart", "命盤資料庫無法使用, ")) + PresentMoment(),
                 QString::fromStdString(st.message)};
      return std::nullopt;
    }
    const std::optional<library::ChartRecord> r = lib->Get(o.id, &st);
    if (!r) {
      problem = {
          T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤 (命盤資料庫第 %1 號) 已不在資料庫裡, "))
                  .arg(o.id) +
              PresentMoment(),
          ChartLibraryPath()};
      return std::nullopt;
    }
    o.fields = r->fields;
  } else if (kind == QLatin1String("typed")) {
    for (const NamedField& n : kFields)
      o.fields.*n.field = s.value(kFieldsKey + QLatin1String(n.key)).toString().toStdString();
    o.fields.timeUnknown = TimeUnknownOf(s.value(kTimeUnknownKey).toString());
  } else {
    return std::nullopt;  // no chart shown yet: the present moment, as always
  }
  ChartState scratch;
  if (const std::optional<BirthDataProblem> p = StoreBirthFields(scratch, o.fields)) {
    problem = {T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤無法使用, ")) + PresentMoment(),
               QString::fromStdString(BirthDataMessage(*p))};
    return std::nullopt;
  }
  o.fields = BirthFieldsOf(scratch);
  return o;
}

}  // namespace

bool ReopenLastChartOnStart() { return Settings().value(kReopenKey, false).toBool(); }

void SetReopenLastChartOnStart(bool on) {
  QSettings s = Settings();
  s.setValue(kReopenKey, on);
}

void AddReopenLastChartItem(Form1& main, QMenu* menu) {
  QAction* a = menu->addAction(QString());
  SetTranslatedText(a, kContext, QT_TRANSLATE_NOOP("xh::LastChart", "啟動時開啟上次的命盤"));
  a->setObjectName(QStringLiteral("ReopenLastChart"));
  a->setCheckable(true);
  a->setChecked(ReopenLastChartOnStart());
  QObject::connect(a, &QAction::toggled, &main, [](bool on) { SetReopenLastChartOnStart(on); });
}

void NoteChartFromFile(Form1& main, const std::string& path, const BirthFields& fields) {
  Recorder* r = Recorder::Of(main);
  const std::optional<BirthFields> stored = Stored(fields);
  if (r != nullptr && stored) r->Note({Origin::Kind::File, path, 0, *stored});
}

void NoteChartFromLibrary(Form1& main, std::int64_t id, const BirthFields& fields) {
  Recorder* r = Recorder::Of(main);
  const std::optional<BirthFields> stored = Stored(fields);
  if (r != nullptr && stored) r->Note({Origin::Kind::Library, {}, id, *stored});
}

EphemerisStatus ComputeStartupChart(Form1& main) {
  ChartState& s = main.State();
  const ChartState now = s;
  StartProblem problem;
  std::optional<Origin> last;
  if (ReopenLastChartOnStart()) last = LastChart(problem);
  if (last) StoreBirthFields(s, last->fields);
  EphemerisStatus status = main.ComputeNatal();
  if (!status.ok && last) {
    problem = {T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤無法計算, ")) + PresentMoment(),
               QString::fromStdString(status.message)};
    last.reset();
    s = now;
    status = main.ComputeNatal();
  }
  if (!status.ok) return status;
  // The present moment's chart of the start is not one to come back to:
  // the last chart stays remembered until another is drawn.
  auto* recorder = new Recorder(main);
  if (last) {
    recorder->Note(*last);
    recorder->Record();
  }
  if (!problem.line.isEmpty()) ShowStartLine(main, problem.line, problem.detail);
  return status;
}

QString StartNote(const Form1& main) {
  const QLabel* line = StartLine(main);
  return line == nullptr ? QString() : line->text();
}

void AddStartNote(Form1& main, const QString& text, const QString& detail) {
  const QLabel* line = StartLine(main);
  if (line == nullptr || line->text().isEmpty()) {
    ShowStartLine(main, text, detail);
    return;
  }
  const QString before = line->text(), beforeDetail = line->toolTip();
  ShowStartLine(main, before + QStringLiteral("  ") + text,
                beforeDetail + QStringLiteral("\n") + detail);
}

}  // namespace xh
