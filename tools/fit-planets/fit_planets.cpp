// Makes planet.dat: starts from the published mean elements and fits them,
// with the correction terms of Jupiter .. Pluto, to reference positions.
//
//   fit-planets mean OUT    the mean elements alone
//   fit-planets fit OUT REF[:WEIGHT] [REF[:WEIGHT] ...] [--start FILE]
//       [--body N] [--fmin F] [--rounds R]
//                           fit to the reference files; the largest errors
//                           over the first are made small, the others (with
//                           their weights) keep the file sound beyond it
//
// Every residual is computed by the program's own ComputePlanetsFrom, so
// the five Kepler steps and the single-precision steps are part of the fit;
// the derivatives come from the same model in plain double precision.
//
// Order: the Earth (its heliocentric position), then each planet: its
// elements by least squares on the heliocentric position; for Jupiter ..
// Pluto the correction terms one at a time, each the strongest line of the
// residuals' periodogram in the coordinate of a part with a free term,
// followed by a joint refit of everything of that body; finally the
// geocentric longitude and latitude, with weights that move the fit from
// least squares toward the smallest largest error.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/angle.h"
#include "core/single.h"
#include "tools/fit-planets/elements.h"
#include "tools/fit-planets/reference.h"
#include "tools/fit-planets/smooth_model.h"

namespace xh::fit {
namespace {

constexpr double kArcminPerRad = 60 * 57.29577951308232;

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool ReadNumbers(const std::string& path, PlanetNumbers& n) {
  std::ifstream in(path, std::ios::binary);
  const EphemerisStatus s = ParsePlanetDat(in, path, n);
  if (!s.ok) std::fprintf(stderr, "%s\n", s.message.c_str());
  return s.ok;
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) {
  const std::size_t threads = 4;
  std::vector<std::thread> pool;
  for (std::size_t k = 0; k < threads; ++k) {
    const std::size_t from = count * k / threads, to = count * (k + 1) / threads;
    pool.emplace_back([&work, from, to] { work(from, to); });
  }
  for (std::thread& t : pool) t.join();
}

enum class Mode { kHelio, kGeo };

// Residuals per moment: heliocentric mode x, y, z as angles seen from the
// Sun (arc minutes); geocentric mode longitude (times cos latitude) and
// latitude (arc minutes).
int ResidualsPerMoment(Mode mode) { return mode == Mode::kHelio ? 3 : 2; }

class Fitter {
 public:
  // refs: the moments; base: the weight of each; inner: the moments whose
  // largest error is to be made small.
  Fitter(std::vector<RefMoment> refs, std::vector<double> base, std::vector<bool> inner,
         PlanetNumbers start)
      : refs_(std::move(refs)), base_(std::move(base)), inner_(std::move(inner)), n_(start) {}

  // Weights of the residuals (per moment: `per` residuals).
  std::vector<double> BaseWeights(Mode mode) const {
    const auto per = static_cast<std::size_t>(ResidualsPerMoment(mode));
    std::vector<double> w(refs_.size() * per);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = base_[i / per];
    return w;
  }

  const PlanetNumbers& numbers() const { return n_; }
  PlanetNumbers& numbers() { return n_; }

  // Residuals of the program's own code, model minus reference.
  std::vector<double> Residuals(const PlanetNumbers& n, int body, Mode mode) const {
    const int per = ResidualsPerMoment(mode);
    std::vector<double> r(refs_.size() * static_cast<std::size_t>(per));
    ParallelFor(refs_.size(), [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) {
        const RefMoment& m = refs_[i];
        PosArray lon{}, lat{};
        HelioArray helio{};
        ComputePlanetsFrom(n, m.T(), lon, lat, &helio);
        double* out = &r[i * static_cast<std::size_t>(per)];
        const auto b = static_cast<std::size_t>(body);
        if (mode == Mode::kHelio) {
          const Xyz& q = m.helio[b];
          const double dist = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
          out[0] = (helio[b].x - q.x) / dist * kArcminPerRad;
          out[1] = (helio[b].y - q.y) / dist * kArcminPerRad;
          out[2] = body == 1 ? 0 : (helio[b].z - q.z) / dist * kArcminPerRad;
        } else {
          out[0] = LonDiff(std::fabs(lon[b]), m.lon[b]) * 60 * std::cos(m.lat[b] * kDegToRad);
          out[1] = (lat[b] - m.lat[b]) * 60;
        }
      }
    });
    return r;
  }

  // Derivatives of the residuals by the parameters, from the smooth model.
  std::vector<double> Jacobian(const PlanetNumbers& n, int body, Mode mode,
                               const std::vector<std::size_t>& params) const {
    const int per = ResidualsPerMoment(mode);
    const std::size_t rows = refs_.size() * static_cast<std::size_t>(per);
    std::vector<double> jac(rows * params.size());
    ParallelFor(refs_.size(), [&](std::size_t from, std::size_t to) {
      PlanetNumbers p = n;
      for (std::size_t i = from; i < to; ++i) {
        const RefMoment& m = refs_[i];
        const double t = m.T();
        const SmoothState earth = SmoothHelio(p, 1, t);
        const Xyz& q = m.helio[static_cast<std::size_t>(body)];
        const double dist = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
        const double cosLat = std::cos(m.lat[static_cast<std::size_t>(body)] * kDegToRad);
        for (std::size_t j = 0; j < params.size(); ++j) {
          const std::size_t k = params[j];
          const double keep = p[k];
          const double h = StepFor(k, keep);
          double plus[3], minus[3];
          for (int side = 0; side < 2; ++side) {
            p[k] = keep + (side == 0 ? h : -h);
            double* out = side == 0 ? plus : minus;
            const SmoothState s = SmoothHelio(p, body, t);
            if (mode == Mode::kHelio) {
              out[0] = s.pos.x / dist * kArcminPerRad;
              out[1] = s.pos.y / dist * kArcminPerRad;
              out[2] = body == 1 ? 0 : s.pos.z / dist * kArcminPerRad;
            } else {
              const SmoothState e = body == 1 ? s : earth;
              double lon, lat;
              SmoothGeo(e, s, body == 1, lon, lat);
              out[0] = lon * 60 * cosLat;
              out[1] = lat * 60;
            }
          }
          p[k] = keep;
          for (int c = 0; c < per; ++c) {
            double d = plus[c] - minus[c];
            if (mode == Mode::kGeo && c == 0)
              d = LonDiff(plus[0] / (60 * cosLat), minus[0] / (60 * cosLat)) * 60 * cosLat;
            jac[(i * static_cast<std::size_t>(per) + static_cast<std::size_t>(c)) * params.size() + j] =
                d / (2 * h);
          }
        }
      }
    });
    return jac;
  }

  static double StepFor(std::size_t index, double value) {
    return std::max(std::fabs(value) * 1e-7, IsSingleField(index) ? 1e-9 : 1e-8);
  }

  static double Cost(const std::vector<double>& r, const std::vector<double>& w) {
    double c = 0;
    for (std::size_t i = 0; i < r.size(); ++i) c += w[i] * r[i] * r[i];
    return c;
  }

  // Levenberg-Marquardt on the given parameters.
  double LeastSquares(int body, Mode mode, const std::vector<std::size_t>& params,
                      const std::vector<double>& w, int maxIter = 30) {
    std::vector<double> r = Residuals(n_, body, mode);
    double cost = Cost(r, w);
    double mu = 1e-3;
    const std::size_t np = params.size();
    for (int iter = 0; iter < maxIter; ++iter) {
      const std::vector<double> jac = Jacobian(n_, body, mode, params);
      std::vector<double> a(np * np, 0), g(np, 0);
      const std::size_t rows = r.size();
      for (std::size_t i = 0; i < rows; ++i) {
        if (w[i] == 0) continue;
        const double* row = &jac[i * np];
        for (std::size_t j = 0; j < np; ++j) {
          if (row[j] == 0) continue;
          g[j] += w[i] * row[j] * r[i];
          for (std::size_t k = j; k < np; ++k) a[j * np + k] += w[i] * row[j] * row[k];
        }
      }
      for (std::size_t j = 0; j < np; ++j)
        for (std::size_t k = 0; k < j; ++k) a[j * np + k] = a[k * np + j];
      bool improved = false;
      for (int tries = 0; tries < 12; ++tries) {
        std::vector<double> m = a;
        for (std::size_t j = 0; j < np; ++j) m[j * np + j] += mu * std::max(a[j * np + j], 1e-30);
        std::vector<double> delta(np);
        for (std::size_t j = 0; j < np; ++j) delta[j] = -g[j];
        if (!Solve(m, delta, np)) {
          mu *= 10;
          continue;
        }
        PlanetNumbers trial = n_;
        for (std::size_t j = 0; j < np; ++j) trial[params[j]] += delta[j];
        const std::vector<double> rt = Residuals(trial, body, mode);
        const double ct = Cost(rt, w);
        if (ct < cost) {
          const double gain = (cost - ct) / cost;
          n_ = trial;
          r = rt;
          cost = ct;
          mu = std::max(mu / 4, 1e-9);
          improved = gain > 1e-7;
          break;
        }
        mu *= 5;
      }
      if (!improved) break;
    }
    return cost;
  }

  // Gaussian elimination with partial pivoting; false if singular.
  static bool Solve(std::vector<double>& m, std::vector<double>& b, std::size_t n) {
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t piv = c;
      for (std::size_t r = c + 1; r < n; ++r)
        if (std::fabs(m[r * n + c]) > std::fabs(m[piv * n + c])) piv = r;
      if (!(std::fabs(m[piv * n + c]) > 0)) return false;
      if (piv != c) {
        for (std::size_t k = 0; k < n; ++k) std::swap(m[c * n + k], m[piv * n + k]);
        std::swap(b[c], b[piv]);
      }
      for (std::size_t r = c + 1; r < n; ++r) {
        const double f = m[r * n + c] / m[c * n + c];
        if (f == 0) continue;
        for (std::size_t k = c; k < n; ++k) m[r * n + k] -= f * m[c * n + k];
        b[r] -= f * b[c];
      }
    }
    for (std::size_t c = n; c-- > 0;) {
      double s = b[c];
      for (std::size_t k = c + 1; k < n; ++k) s -= m[c * n + k] * b[k];
      b[c] = s / m[c * n + c];
    }
    return true;
  }

  // Largest and RMS geocentric errors of a body over the inner moments, and
  // the largest longitude error over the others, arc minutes.
  void GeoErrors(const PlanetNumbers& n, int body, double& maxLon, double& maxLat, double& rmsLon,
                 double* outerLon = nullptr) const {
    const std::vector<double> r = Residuals(n, body, Mode::kGeo);
    maxLon = maxLat = rmsLon = 0;
    double outer = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < r.size(); i += 2) {
      if (!inner_[i / 2]) {
        outer = std::max(outer, std::fabs(r[i]));
        continue;
      }
      maxLon = std::max(maxLon, std::fabs(r[i]));
      maxLat = std::max(maxLat, std::fabs(r[i + 1]));
      rmsLon += r[i] * r[i];
      ++count;
    }
    rmsLon = std::sqrt(rmsLon / static_cast<double>(std::max<std::size_t>(count, 1)));
    if (outerLon != nullptr) *outerLon = outer;
  }

  // Geocentric fit with weights moved toward the minimax solution
  // (Lawson's iteration); keeps the numbers with the smallest largest
  // longitude error.
  void GeoMinimax(int body, const std::vector<std::size_t>& params, int rounds) {
    std::vector<double> w = BaseWeights(Mode::kGeo);
    PlanetNumbers best = n_;
    double bestMax, bestLat, rms;
    GeoErrors(n_, body, bestMax, bestLat, rms);
    for (int round = 0; round < rounds; ++round) {
      LeastSquares(body, Mode::kGeo, params, w, 15);
      double maxLon, maxLat;
      GeoErrors(n_, body, maxLon, maxLat, rms);
      if (maxLon + 0.3 * maxLat < bestMax + 0.3 * bestLat) {
        best = n_;
        bestMax = maxLon;
        bestLat = maxLat;
      }
      const std::vector<double> r = Residuals(n_, body, Mode::kGeo);
      double before = 0, after = 0;
      for (std::size_t i = 0; i < r.size(); ++i) {
        if (!inner_[i / 2]) continue;
        before += w[i];
        w[i] *= std::fabs(r[i]) + 1e-3;
        after += w[i];
      }
      for (std::size_t i = 0; i < r.size(); ++i)
        if (inner_[i / 2]) w[i] *= before / after;
    }
    n_ = best;
  }

  // Strongest line of the periodogram of one heliocentric coordinate's
  // residuals (reference minus model, AU): frequency (degrees per century),
  // amplitude (AU) and phase (degrees) of A*cos(B*T + C).
  void StrongestLine(int body, int coord, double fMin, double fMax, double& bestF, double& bestA,
                     double& bestC) const {
    std::vector<double> t(refs_.size()), y(refs_.size());
    {
      std::vector<HelioArray> helio(refs_.size());
      ParallelFor(refs_.size(), [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
          PosArray lon{}, lat{};
          ComputePlanetsFrom(n_, refs_[i].T(), lon, lat, &helio[i]);
        }
      });
      const auto b = static_cast<std::size_t>(body);
      for (std::size_t i = 0; i < refs_.size(); ++i) {
        t[i] = refs_[i].T();
        const Xyz& q = refs_[i].helio[b];
        const HelioPoint& h = helio[i][b];
        y[i] = coord == 0 ? q.x - h.x : (coord == 1 ? q.y - h.y : q.z - h.z);
      }
    }
    const double step = 4;
    const auto nf = static_cast<std::size_t>((fMax - fMin) / step) + 1;
    std::vector<double> amp(nf), pha(nf);
    ParallelFor(nf, [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to; ++k) {
        const double f = fMin + step * static_cast<double>(k);
        double cc = 0, ss = 0, cs = 0, yc = 0, ys = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
          const double arg = f * t[i] * kPi / 180;
          const double c = std::cos(arg), s = std::sin(arg), w = base_[i];
          cc += w * c * c;
          ss += w * s * s;
          cs += w * c * s;
          yc += w * y[i] * c;
          ys += w * y[i] * s;
        }
        const double det = cc * ss - cs * cs;
        const double a = (yc * ss - ys * cs) / det;
        const double b = (ys * cc - yc * cs) / det;
        amp[k] = std::hypot(a, b);
        pha[k] = std::atan2(-b, a) * 180 / kPi;
      }
    });
    std::size_t best = 0;
    for (std::size_t k = 1; k < nf; ++k)
      if (amp[k] > amp[best]) best = k;
    bestF = fMin + step * static_cast<double>(best);
    bestA = amp[best];
    bestC = pha[best];
  }

  const std::vector<RefMoment>& refs() const { return refs_; }

  // Weight of the moments outside the inner set.
  void SetOuterWeight(double w) {
    for (std::size_t i = 0; i < base_.size(); ++i)
      if (!inner_[i]) base_[i] = w;
  }

 private:
  std::vector<RefMoment> refs_;
  std::vector<double> base_;
  std::vector<bool> inner_;
  PlanetNumbers n_;
};

std::vector<std::size_t> RecordParams(int body) {
  const std::size_t r = RecordOffset(body);
  std::vector<std::size_t> p;
  for (std::size_t f : {kM, kE, kOmega}) {
    for (std::size_t j = 0; j < 3; ++j) p.push_back(r + f + j);
  }
  p.push_back(r + kA);
  if (body != 1) {
    for (std::size_t f : {kNode, kIncl})
      for (std::size_t j = 0; j < 3; ++j) p.push_back(r + f + j);
  }
  return p;
}

const char* kNames[] = {"",        "Earth",  "Moon",   "Mercury", "Venus", "Mars",
                        "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

void Report(const Fitter& f, int body, const char* stage) {
  double maxLon, maxLat, rms, outer;
  f.GeoErrors(f.numbers(), body, maxLon, maxLat, rms, &outer);
  std::printf("%-8s %-30s max lon %7.3f'  rms lon %7.3f'  max lat %7.3f'  outer max lon %8.3f'\n",
              kNames[body], stage, maxLon, rms, maxLat, outer);
  std::fflush(stdout);
}

void RoundSingles(PlanetNumbers& n) {
  for (std::size_t i = 0; i < n.size(); ++i)
    if (IsSingleField(i)) n[i] = Sng(n[i]);
}

struct RefSet {
  std::string path;
  double weight;
};

// Weight of the moments outside the inner set for each body (the same for
// all; the place to give a body more freedom inside the inner range).
double OuterWeight(int /*body*/, double given) { return given; }

int Fit(const std::vector<RefSet>& sets, const std::string& outPath, const std::string& startPath,
        int onlyBody, double fMin, int rounds) {
  std::vector<RefMoment> refs;
  std::vector<double> base;
  std::vector<bool> inner;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    std::string error;
    std::vector<RefMoment> r = LoadReference(sets[k].path, error);
    if (r.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    // The first set is the one whose largest errors the fit makes small.
    for (const RefMoment& m : r) {
      refs.push_back(m);
      base.push_back(sets[k].weight);
      inner.push_back(k == 0);
    }
  }
  PlanetNumbers start = MeanElements();
  if (!startPath.empty() && !ReadNumbers(startPath, start)) return 1;
  Fitter f(std::move(refs), std::move(base), std::move(inner), start);
  const double outerWeight = sets.size() > 1 ? sets[1].weight : 0;

  for (int body : {1, 3, 4, 5, 6, 7, 8, 9, 10}) {
    if (onlyBody != 0 && body != onlyBody) continue;
    f.SetOuterWeight(OuterWeight(body, outerWeight));
    const std::vector<double> ones3 = f.BaseWeights(Mode::kHelio);
    std::vector<std::size_t> params = RecordParams(body);
    f.LeastSquares(body, Mode::kHelio, params, ones3);
    if (body == 1) {
      Report(f, 3, "(Mercury, Earth fitted)");
      continue;
    }
    Report(f, body, "elements");
    if (body >= 6) {
      // Base polynomials of the parts join the fit.
      for (int k = 1; k <= PartCount(body); ++k)
        for (std::size_t j = 0; j < 3; ++j) params.push_back(PartOffset(body, k) + j);
      // Clear the terms; each is chosen again.
      for (int k = 1; k <= PartCount(body); ++k) {
        const int terms = k < 3 ? CorrectionTerms(body) : CorrectionTerms(body) - 1;
        for (int j = 0; j < terms; ++j)
          for (std::size_t c = 0; c < 3; ++c)
            f.numbers()[PartOffset(body, k) + 3 + 3 * static_cast<std::size_t>(j) + c] = 0;
      }
      f.LeastSquares(body, Mode::kHelio, params, ones3);
      int used[4] = {0, 0, 0, 0};
      const double fMax = 12000;
      for (;;) {
        int bestPart = 0;
        double bf = 0, ba = 0, bc = 0;
        for (int k = 1; k <= PartCount(body); ++k) {
          const int terms = k < 3 ? CorrectionTerms(body) : CorrectionTerms(body) - 1;
          if (used[k] >= terms) continue;
          const int coord = k == 1 ? 1 : (k == 2 ? 0 : 2);
          double fr, am, ph;
          f.StrongestLine(body, coord, fMin, fMax, fr, am, ph);
          if (am > ba) {
            bestPart = k;
            bf = fr;
            ba = am;
            bc = ph;
          }
        }
        if (bestPart == 0) break;
        const std::size_t o = PartOffset(body, bestPart) + 3 +
                              3 * static_cast<std::size_t>(used[bestPart]);
        f.numbers()[o] = ba;
        f.numbers()[o + 1] = bf;
        f.numbers()[o + 2] = bc;
        for (std::size_t c = 0; c < 3; ++c) params.push_back(o + c);
        ++used[bestPart];
        f.LeastSquares(body, Mode::kHelio, params, ones3);
        char stage[64];
        std::snprintf(stage, sizeof stage, "part %d: %.1f deg/cy %.5f AU", bestPart, f.numbers()[o + 1],
                      f.numbers()[o]);
        Report(f, body, stage);
      }
    }
    f.GeoMinimax(body, params, rounds);
    RoundSingles(f.numbers());
    Report(f, body, "geocentric");
  }
  RoundSingles(f.numbers());
  if (!WriteFile(outPath, FormatPlanetDat(f.numbers()))) {
    std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace xh::fit

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "mean") == 0) {
    if (!xh::fit::WriteFile(argv[2], xh::fit::FormatPlanetDat(xh::fit::MeanElements()))) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "fit") == 0) {
    std::vector<xh::fit::RefSet> sets;
    std::string start;
    int only = 0;
    double fMin = 20;
    int rounds = 12;
    for (int k = 3; k < argc; ++k) {
      const std::string a = argv[k];
      if (a == "--start" && k + 1 < argc) {
        start = argv[++k];
      } else if (a == "--body" && k + 1 < argc) {
        only = std::atoi(argv[++k]);
      } else if (a == "--rounds" && k + 1 < argc) {
        rounds = std::atoi(argv[++k]);
      } else if (a == "--fmin" && k + 1 < argc) {
        fMin = std::atof(argv[++k]);
      } else {
        const std::size_t colon = a.rfind(':');
        sets.push_back(colon == std::string::npos
                           ? xh::fit::RefSet{a, 1.0}
                           : xh::fit::RefSet{a.substr(0, colon), std::atof(a.c_str() + colon + 1)});
      }
    }
    if (sets.empty()) return 2;
    return xh::fit::Fit(sets, argv[2], start, only, fMin, rounds);
  }
  std::fprintf(
      stderr,
      "usage: fit-planets mean OUT | fit OUT REF[:WEIGHT] ... [--start FILE] [--body N] [--fmin F] [--rounds R]\n"
      "licence: AGPL-3.0-or-later (links the Swiss Ephemeris library)\n");
  return 2;
}
