// Birth place entry of the birth data dialog: typing in 出生地 offers the
// matching places of the atlas; choosing one fills 經度 and 緯度 and, once the
// date and time fields hold a moment, 時區 with the offset in force at that
// local moment (summer time included), and says which zone and rule were
// used. The fields stay free text: a user who types them by hand sees no
// change, and a zone the user typed is never replaced.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "civil/atlas.h"
#include "zones/zone_rule.h"

class QCompleter;
class QLabel;
class QStandardItemModel;

namespace xh {

class Form4;

// The atlas of the windows: atlas.tsv, looked for as planet.dat is (the
// current folder, then the program's own folders), read on a thread of its
// own from the first birth data dialog on. Empty when the file cannot be read;
// the place field then offers nothing.
const Atlas& BirthAtlas();

// Height in twips the dialog grows by for the zone warning below its fields.
inline constexpr double kZoneWarningTwips = 600;

// The local moment of the date and time fields, when each holds a whole
// number ("09" is 9); nothing while one is empty or not a number.
std::optional<LocalMoment> TypedMoment(const Form4& dialog);

class PlaceEntry : public QObject {
  Q_OBJECT
 public:
  // Attaches to the dialog's fields and adds the zone line (under 時區) and
  // the warning line (below the fields) to it.
  explicit PlaceEntry(Form4& dialog);

  // The list offered under 出生地.
  QCompleter* Completer() const { return completer_; }
  // The places offered for the text typed last.
  const std::vector<Place>& Offered() const { return offered_; }
  // Fills the fields from a place, as choosing it from the list does.
  void Choose(const Place& place);
  // The fields were filled from elsewhere (a chart file): the zone is the
  // user's from now on and the lines are cleared.
  void Forget();
  // True while the zone field holds what the atlas filled in.
  bool ZoneFromAtlas() const { return zoneFromAtlas_; }
  // The atlas place chosen last (until the fields come from elsewhere).
  const std::optional<Place>& Chosen() const { return chosen_; }

  QLabel* zoneLine;
  QLabel* zoneWarning;

 private:
  void Offer(const QString& typed);
  void PlaceTyped(const QString& typed);
  void Reevaluate();

  Form4& dialog_;
  QCompleter* completer_;
  QStandardItemModel* model_;
  std::vector<Place> offered_;
  std::optional<Place> chosen_;
  bool zoneFromAtlas_ = false;
};

}  // namespace xh
