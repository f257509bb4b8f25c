/*
 * Works out who rules what in a chart and how the rulers depend on one another, then writes it as
 * lines. HouseRulers takes the rulers of the Ascendant and the cusps, compares pairs of bodies for
 * receptions, and follows each body from ruler to ruler until one repeats. The ends of these
 * chains decide the final dispositor. RulerLines needs the same chart again, because the result
 * doesn't hold the chart ruler's house or the rising sign.
 */
#include "reading/rulers.h"

#include "core/text.h"

namespace xh::reading {

std::string ReceptionName(Reception r) {
  return r == Reception::Domicile ? XhTr("xh::Reading", "廟") : XhTr("xh::Reading", "旺");
}

RulerReading HouseRulers(const ReadingChart& c, Rulers rulers) {
  RulerReading r;
  const int last = rulers == Rulers::Modern ? kBodies : kSaturn;
  const auto signOfBody = [&](int b) { return SignOf(c.lon[static_cast<std::size_t>(b)]); };
  r.chartRuler = DomicileRuler(SignOf(c.asc), rulers);
  for (int h = 1; h <= 12; ++h) {
    HouseRuler hr;
    hr.house = h;
    hr.sign = SignOf(c.cusp[static_cast<std::size_t>(h)]);
    hr.ruler = DomicileRuler(hr.sign, rulers);
    hr.fallsIn = HouseOf(c, c.lon[static_cast<std::size_t>(hr.ruler)]);
    r.houses.push_back(hr);
  }
  for (int a = 1; a <= last; ++a) {
    for (int b = a + 1; b <= last; ++b) {
      // Each body must stand in a sign the other rules, as Venus in Aries with Mars in Taurus. The
      // exaltation test below is independent, so one pair can be listed under both.
      if (DomicileRuler(signOfBody(a), rulers) == b && DomicileRuler(signOfBody(b), rulers) == a)
        r.receptions.push_back({a, b, Reception::Domicile});
      // A negative ExaltationSign means the body has none, and the pair is dropped. Sun in Taurus
      // with Moon in Aries passes.
      if (ExaltationSign(b) >= 0 && ExaltationSign(a) >= 0 && signOfBody(a) == ExaltationSign(b) &&
          signOfBody(b) == ExaltationSign(a))
        r.receptions.push_back({a, b, Reception::Exaltation});
    }
  }
  // Once 0, end stays 0: a later chain with a real end differs from it and sets 0 again.
  int end = -1;  // -1 none yet, 0 no single final dispositor
  for (int b = 1; b <= last; ++b) {
    // Starting with the body itself means a chain has at least two entries, so the look at the
    // last two below is valid.
    std::vector<int> chain{b};
    std::vector<bool> seen(static_cast<std::size_t>(kBodies) + 1, false);
    seen[static_cast<std::size_t>(b)] = true;
    int x = b;
    for (;;) {
      const int next = DomicileRuler(signOfBody(x), rulers);
      // Added before the check, so the repeated body closes the chain. Each further step marks a
      // new body, which bounds the loop.
      chain.push_back(next);
      if (seen[static_cast<std::size_t>(next)]) break;
      seen[static_cast<std::size_t>(next)] = true;
      x = next;
    }
    // The chain ends in a body in its own domicile when its last two agree.
    const int tail = chain[chain.size() - 1];
    // A body in its own domicile repeats at once, as in 4, 5, 5, and gives 5. A reception loop
    // such as 4, 5, 4 has unequal last entries and gives 0.
    const int one = chain[chain.size() - 2] == tail ? tail : 0;
    if (end == -1) end = one;
    else if (end != one) end = 0;
    r.chains.push_back(std::move(chain));
  }
  r.finalDispositor = end > 0 ? end : 0;
  return r;
}

std::vector<std::string> RulerLines(const RulerReading& r, const ReadingChart& c) {
  std::vector<std::string> out;
  const std::string house = std::to_string(HouseOf(c, c.lon[static_cast<std::size_t>(r.chartRuler)]));
  out.push_back(FillArgs(XhTr("xh::Reading", "命主星 %1 (%2上升) 飛入 第%3宮"),
                         {BodyName(r.chartRuler), SignName(SignOf(c.asc)), house}));
  for (const HouseRuler& h : r.houses)
    out.push_back(FillArgs(XhTr("xh::Reading", "第%1宮主 %2 飛入 第%3宮"),
                           {std::to_string(h.house), BodyName(h.ruler), std::to_string(h.fallsIn)}));
  for (const MutualReception& m : r.receptions)
    out.push_back(FillArgs(XhTr("xh::Reading", "互容 (%1) %2 與 %3"),
                           {ReceptionName(m.by), BodyName(m.a), BodyName(m.b)}));
  for (const std::vector<int>& chain : r.chains) {
    std::string line = XhTr("xh::Reading", "定位鏈");
    for (std::size_t i = 0; i < chain.size(); ++i)
      line += (i ? " → " : " ") + std::string(BodyName(chain[i]));
    out.push_back(line);
  }
  // 0 is no body number, so it selects the line saying there is none.
  out.push_back(r.finalDispositor
                    ? FillArgs(XhTr("xh::Reading", "最終定位星 %1"), {BodyName(r.finalDispositor)})
                    : std::string(XhTr("xh::Reading", "無最終定位星")));
  return out;
}

}  // namespace xh::reading
