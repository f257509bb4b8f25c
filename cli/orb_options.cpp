// --orbs NAME-or-FILE and --contact-orbs of the chart commands: the orb
// profile the aspect list, the grid, the configurations and the timeline
// take, and whether the contact table takes it too.
#include <iostream>

#include "chart/chart_state.h"
#include "chart/orbs.h"
#include "cli/options.h"

namespace xh::cli {

std::optional<int> ReadChartOptions(const Args& args, ChartState& s) {
  if (std::optional<int> rc = ReadChartOptions(args, s.Options)) return rc;
  s.Orbs = DefaultOrbProfile();
  s.ContactsFollowOrbs = args.Has("contact-orbs");
  if (!args.Has("orbs")) {
    if (s.ContactsFollowOrbs) {
      std::cerr << XhTr("xh::cli::Message", "--contact-orbs 須與 --orbs 同用 / needs --orbs") << '\n';
      return kExitBadInput;
    }
    return std::nullopt;
  }
  std::string error;
  std::optional<OrbProfile> p = FindOrbProfile(args.Get("orbs"), OrbProfileFolder(), error);
  if (!p) {
    std::cerr << "--orbs " << error << " / unknown orb profile or unreadable file: " << args.Get("orbs")
              << '\n';
    return kExitBadInput;
  }
  s.Orbs = std::move(*p);
  return std::nullopt;
}

}  // namespace xh::cli
