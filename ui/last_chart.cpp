#include "ui/last_chart.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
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

// The fields with their names in the settings.
struct NamedField {
  const char* key;
  std::string BirthFields::*field;
};
constexpr NamedField kFields[] = {
    {"name", &BirthFields::name},   {"place", &BirthFields::place},   {"year", &BirthFields::year},
    {"month", &BirthFields::month}, {"day", &BirthFields::day},       {"hour", &BirthFields::hour},
    {"minute", &BirthFields::minute}, {"second", &BirthFields::second}, {"zone", &BirthFields::zone},
    {"longitude", &BirthFields::longitude}, {"latitude", &BirthFields::latitude}};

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
  static Recorder* Of(Form1& main) { return main.findChild<Recorder*>(QStringLiteral("LastChartRecorder")); }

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
  }

 private:
  Form1& main_;
  std::optional<Origin> pending_;
};

QLabel* StartLine(const Form1& main) { return main.findChild<QLabel*>(QStringLiteral("startNote")); }

void ShowStartLine(Form1& main, const QString& text) {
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
}

// The last chart's birth data and its origin, or nothing with the reason
// in note.
std::optional<Origin> LastChart(QString& note) {
  const QSettings s = Settings();
  const QString kind = s.value(kKindKey).toString();
  const QString fail = T(QT_TRANSLATE_NOOP("xh::LastChart", "以現在的時間起盤。"));
  Origin o;
  if (kind == QLatin1String("file")) {
    o.kind = Origin::Kind::File;
    o.path = s.value(kFileKey).toByteArray().toStdString();
    ChartState read;
    const FileStatus fs = OpenChartFile(o.path, read);
    if (!fs.ok) {
      note = T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤「%1」無法開啟: %2 "))
                 .arg(QFile::decodeName(QByteArray::fromStdString(o.path)),
                      QString::fromStdString(fs.message).simplified()) +
             fail;
      return std::nullopt;
    }
    o.fields = ChartFileFields(read);
  } else if (kind == QLatin1String("library")) {
    o.kind = Origin::Kind::Library;
    o.id = s.value(kIdKey).toLongLong();
    library::Status st;
    auto lib = library::ChartLibrary::Open(ChartLibraryPath().toStdString(), st);
    if (!lib) {
      note = T(QT_TRANSLATE_NOOP("xh::LastChart", "命盤資料庫無法使用: %1 "))
                 .arg(QString::fromStdString(st.message).simplified()) +
             fail;
      return std::nullopt;
    }
    const std::optional<library::ChartRecord> r = lib->Get(o.id, &st);
    if (!r) {
      note = T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤 (命盤資料庫第 %1 號) 已不在資料庫裡, "))
                 .arg(o.id) +
             fail;
      return std::nullopt;
    }
    o.fields = r->fields;
  } else if (kind == QLatin1String("typed")) {
    for (const NamedField& n : kFields)
      o.fields.*n.field = s.value(kFieldsKey + QLatin1String(n.key)).toString().toStdString();
  } else {
    return std::nullopt;  // no chart shown yet: the present moment, as always
  }
  const std::optional<BirthFields> stored = Stored(o.fields);
  if (!stored) {
    ChartState scratch;
    const std::optional<BirthDataProblem> p = StoreBirthFields(scratch, o.fields);
    note = T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤無法使用: %1 "))
               .arg(p ? QString::fromStdString(BirthDataMessage(*p)).simplified() : QString()) +
           fail;
    return std::nullopt;
  }
  o.fields = *stored;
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
  QString note;
  std::optional<Origin> last;
  if (ReopenLastChartOnStart()) last = LastChart(note);
  if (last) StoreBirthFields(s, last->fields);
  EphemerisStatus status = main.ComputeNatal();
  if (!status.ok && last) {
    note = T(QT_TRANSLATE_NOOP("xh::LastChart", "上次的命盤無法計算: %1 "))
               .arg(QString::fromStdString(status.message).simplified()) +
           T(QT_TRANSLATE_NOOP("xh::LastChart", "以現在的時間起盤。"));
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
  if (!note.isEmpty()) ShowStartLine(main, note);
  return status;
}

QString StartNote(const Form1& main) {
  const QLabel* line = StartLine(main);
  return line == nullptr ? QString() : line->text();
}

}  // namespace xh
