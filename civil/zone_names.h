// IANA zone names as the system's tz database knows them: the canonical
// names of its zones and the older names its backward file keeps as links
// to them (US/Eastern, Asia/Calcutta, Europe/Kiev, GB, ROC). Read once from
// tzdata.zi ($TZDIR, else /usr/share/zoneinfo). No Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xh {

// The canonical name of a zone name: the zone itself, or the zone a link
// names (followed to its end); nothing for a name the database does not
// have, or when the database's text is not to be found.
std::optional<std::string> CanonicalZoneName(std::string_view name);

// The same from the text of a tzdata.zi (for tests).
std::optional<std::string> CanonicalZoneNameIn(std::string_view tzdataZi, std::string_view name);

// Whether the system's tzdata.zi was found and read.
bool ZoneNamesAvailable();

}  // namespace xh
