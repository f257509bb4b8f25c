#include "ui/place_entry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <future>

#include "core/data_files.h"
#include "ui/birth_dialog.h"
#include "ui/clock_entry.h"
#include "ui/look.h"

namespace xh {

namespace {

// At most this many places are offered at once.
constexpr std::size_t kOffered = 20;

constexpr int kPlaceRow = Qt::UserRole + 1;

QString Text(const QComboBox* c) { return c->currentText().trimmed(); }

QLabel* SmallLine(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(MingFont(9));
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setWordWrap(true);
  return l;
}

}  // namespace

namespace {

// The atlas is read (some 141,000 places, a fifth of a second) on a
// thread of its own from the moment a birth data dialog is made, so that the
// first keystroke in the place field does not wait for it.
const std::shared_future<const Atlas*>& AtlasLoading() {
  // The atlas is never destroyed: a program that ends while it is being
  // read must not free it under the reading thread (the future's end waits
  // for the thread). The pointer below holds it to the end, past the
  // future's own end, so that it is never lost (the leak check sees it).
  static Atlas* const atlas = new Atlas;
  static const std::shared_future<const Atlas*> loading =
      std::async(std::launch::async, [] {
        atlas->Load(
            FindDataFile("atlas.tsv").string());  // on failure it stays empty: nothing is offered
        return static_cast<const Atlas*>(atlas);
      }).share();
  return loading;
}

}  // namespace

const Atlas& BirthAtlas() { return *AtlasLoading().get(); }

std::optional<LocalMoment> TypedMoment(const Form4& d) {
  const QComboBox* fields[5] = {d.year, d.month, d.date, d.hour, d.minute};
  int v[5] = {};
  for (int i = 0; i < 5; ++i) {
    bool ok = false;
    v[i] = Text(fields[i]).toInt(&ok);
    if (!ok) return std::nullopt;
  }
  return LocalMoment{v[0], v[1], v[2], v[3], v[4]};
}

PlaceEntry::PlaceEntry(Form4& dialog)
    : QObject(&dialog),
      zoneLine(SmallLine(&dialog, "zoneLine")),
      zoneWarning(SmallLine(&dialog, "zoneWarning")),
      dialog_(dialog),
      completer_(new QCompleter(this)),
      model_(new QStandardItemModel(this)) {
  AtlasLoading();  // begins reading the atlas
  setObjectName(QStringLiteral("placeEntry"));
  PlaceTwips(zoneLine, 120, 3600, 4320, 336);
  PlaceTwips(zoneWarning, 120, 5220, 6420, kZoneWarningTwips);
  // Dark red, light red on the dark palette.
  TintForPalette(zoneWarning, QPalette::WindowText, QColor(128, 0, 0), QColor(0xff, 0x8a, 0x80),
                 QColor(128, 0, 0));

  // The atlas does the matching (Chinese or English, 台 and 臺 alike); the
  // list shows what it found as it stands.
  completer_->setModel(model_);
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setCompletionRole(kPlaceRow);
  completer_->setMaxVisibleItems(10);
  completer_->setWidget(dialog.bplace);
  completer_->popup()->setFont(MingFont(10));
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) {
            const int row = index.data(Qt::UserRole).toInt();
            if (row >= 0 && static_cast<std::size_t>(row) < offered_.size())
              Choose(offered_[static_cast<std::size_t>(row)]);
          });
  connect(dialog.bplace, &QLineEdit::textEdited, this, &PlaceEntry::PlaceTyped);

  // A zone typed by the user is the user's: the atlas no longer fills it.
  connect(dialog.tzone->lineEdit(), &QLineEdit::textEdited, this, [this] {
    zoneFromAtlas_ = false;
    zoneLine->clear();
    zoneWarning->clear();
  });
  for (QComboBox* c : {dialog.year, dialog.month, dialog.date, dialog.hour, dialog.minute})
    connect(c, &QComboBox::editTextChanged, this, &PlaceEntry::Reevaluate);
}

void PlaceEntry::PlaceTyped(const QString& typed) {
  // A place typed over the chosen one: its zone is no longer followed.
  if (chosen_ && typed != QString::fromStdString(chosen_->zh)) {
    chosen_.reset();
    if (zoneFromAtlas_) {
      zoneFromAtlas_ = false;
      zoneLine->clear();
      zoneWarning->clear();
    }
  }
  Offer(typed);
}

void PlaceEntry::Offer(const QString& typed) {
  offered_.clear();
  model_->clear();
  for (const Place* p : BirthAtlas().Search(typed.toStdString(), kOffered)) {
    // A place without a Chinese name of its own (most of the world's) is
    // named once.
    auto* item = new QStandardItem(QString::fromStdString(
        (p->zh == p->en ? std::string() : p->zh + "  ") + p->en + ", " + p->country));
    item->setData(static_cast<int>(offered_.size()), Qt::UserRole);
    item->setData(QString::fromStdString(p->zh), kPlaceRow);
    item->setEditable(false);
    model_->appendRow(item);
    offered_.push_back(*p);
  }
  if (offered_.empty()) {
    completer_->popup()->hide();
  } else {
    // Shown with no place picked: Enter keeps what was typed; the arrow keys
    // or a click choose.
    // The list is as wide as its longest line: the field alone is too
    // narrow for the English name and the country.
    QAbstractItemView* popup = completer_->popup();
    QRect under = dialog_.bplace->rect();
    const int wide = popup->sizeHintForColumn(0) + 2 * popup->frameWidth() +
                     popup->verticalScrollBar()->sizeHint().width();
    under.setWidth(std::max(under.width(), wide));
    completer_->complete(under);
    popup->setCurrentIndex(QModelIndex());
  }
}

void PlaceEntry::Choose(const Place& place) {
  chosen_ = place;
  dialog_.bplace->setText(QString::fromStdString(place.zh));
  dialog_.Longi->setEditText(QString::fromStdString(DmText(place.lonDeg)));
  dialog_.Lati->setEditText(QString::fromStdString(DmText(place.latDeg)));
  zoneFromAtlas_ = true;
  Reevaluate();
}

void PlaceEntry::Forget() {
  chosen_.reset();
  zoneFromAtlas_ = false;
  zoneLine->clear();
  zoneWarning->clear();
}

void PlaceEntry::Reevaluate() {
  if (!zoneFromAtlas_ || !chosen_) return;
  const QString zone = QString::fromStdString(chosen_->zone);
  const std::optional<LocalMoment> moment = TypedMoment(dialog_);
  ZoneReading r;
  const ZoneStatus st = moment ? ReadZoneRule(zone, *moment, r) : ZoneStatus::kBadMoment;
  zoneWarning->clear();
  switch (st) {
    case ZoneStatus::kOk:
      if (auto* c = dialog_.findChild<ClockEntry*>()) {
        c->SetStandardZone(r.fieldText);  // kept while another clock is chosen
      } else {
        dialog_.tzone->setEditText(r.fieldText);
      }
      zoneLine->setText(r.line);
      zoneWarning->setText(r.warning);
      break;
    case ZoneStatus::kUnknownZone:
      zoneLine->setText(zone + tr(": 系統時區資料中沒有此時區, 請自行打入時區"));
      break;
    case ZoneStatus::kBadMoment:
      // The zone field keeps what it holds until the moment is complete.
      zoneLine->setText(zone + (moment ? tr(": 沒有這個日期或時間, 時區欄未更新")
                                       : tr(": 打完出生年月日與時間後填入時區")));
      break;
  }
}

}  // namespace xh
