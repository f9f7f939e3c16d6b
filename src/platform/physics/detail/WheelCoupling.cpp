#include "platform/physics/detail/WheelCoupling.h"

#include <algorithm>

#include "platform/physics/detail/SymmetricSolve.h"

namespace offroad {

namespace {

/// In the coupled solves a wheel answers the other wheels' pushes this fraction less than its own law says,
/// which keeps redundant contacts (two held tyres on one axle see the same sideways motion) well posed; the
/// settled impulses are the same.
constexpr float kCouplingSlack = 0.05;
/// A tyre direction whose response (see TyreContact) times the body's inverse mass along it is below this
/// hardly feels the other wheels (a rolling tyre along its direction: its spin takes nearly all of a push; a
/// fast tyre across it: its slip does) and is solved on its own in a pass; the body's other tyre directions
/// are solved together.
constexpr float kCoupledShare = 0.02f;

}  // namespace

namespace {

// Solves the free rows of  diag_a x_a + sum_(b != a) k_ab x_b = rhs_a  for an n x n symmetric coupling k,
// the other rows' x given. Returns false (x untouched) if the reduced system is not positive definite.
bool solveFreeRows(int n, CouplingScratch& s) {
  s.index.clear();
  for (int a = 0; a < n; ++a)
    if (s.free[a]) s.index.push_back(a);
  const int f = static_cast<int>(s.index.size());
  if (f == 0) return true;
  s.m.resize(static_cast<size_t>(f) * f);
  s.b.resize(f);
  if (f == n) {
    // Every row free (the usual case): k itself with the rows' own diagonal.
    std::copy(s.k.begin(), s.k.begin() + static_cast<ptrdiff_t>(n) * n, s.m.begin());
    for (int a = 0; a < n; ++a) {
      s.m[static_cast<size_t>(a) * n + a] = s.diag[a];
      s.b[a] = s.rhs[a];
    }
    if (!linear::solveSymmetric(n, s.m.data(), s.b.data())) return false;
    std::copy(s.b.begin(), s.b.begin() + n, s.x.begin());
    return true;
  }
  for (int i = 0; i < f; ++i) {
    const int a = s.index[i];
    const float* row = s.k.data() + static_cast<ptrdiff_t>(a) * n;
    for (int j = 0; j < f; ++j) s.m[i * f + j] = row[s.index[j]];
    s.m[i * f + i] = s.diag[a];
    float r = s.rhs[a];
    if (f < n)
      for (int c = 0; c < n; ++c)
        if (!s.free[c]) r -= row[c] * s.x[c];
    s.b[i] = r;
  }
  if (!linear::solveSymmetric(f, s.m.data(), s.b.data())) return false;
  for (int i = 0; i < f; ++i) s.x[s.index[i]] = s.b[i];
  return true;
}

}  // namespace

// The suspension impulses (N s along each normal) of a body's grounded wheels `rows`, solved together:
// each damper acts on the contact speed that all the wheels' impulses leave (implicit), no impulse pulls,
// and a bottomed-out wheel's bump stop then adds what it takes to separate at its bias speed.
void solveSuspension(const std::vector<TyreContact*>& rows, const SolverBody& body, CouplingScratch& s,
                     std::vector<float>& impulses) {
  const int n = static_cast<int>(rows.size());
  s.k.resize(static_cast<size_t>(n) * n);
  s.diag.resize(n);
  s.rhs.resize(n);
  s.x.resize(n);
  s.free.resize(n);
  // Raw views: the compiler cannot tell the vectors' buffers apart, and would reload them at every store.
  float* k = s.k.data();
  float* diag = s.diag.data();
  float* rhs = s.rhs.data();
  float* x = s.x.data();
  char* free = s.free.data();
  for (int a = 0; a < n; ++a) {
    const TyreContact& ra = *rows[a];
    for (int c = a; c < n; ++c)
      k[a * n + c] = k[c * n + a] =
          body.invMass * ra.normal.dot(rows[c]->normal) + ra.crossN.dot(rows[c]->turnN);
  }
  // A damped wheel: (1 / (damper dt)) x + sum k x = spring impulse / (damper dt) - speed; an undamped one
  // gives its spring impulse.
  for (int a = 0; a < n; ++a) {
    const TyreContact& c = *rows[a];
    free[a] = c.damperStep > 0;
    if (free[a]) {
      diag[a] = 1.f / c.damperStep + k[a * n + a];
      rhs[a] = c.springImpulse / static_cast<float>(c.damperStep) - c.relUp;
      x[a] = 0;
    } else {
      diag[a] = rhs[a] = 0;
      x[a] = std::max(0.f, c.springImpulse);
    }
  }
  // Wheels that would pull are let go (all at once, so no wheel goes first) until none does.
  for (int round = 0; round <= n; ++round) {
    if (!solveFreeRows(n, s)) break;
    bool dropped = false;
    for (int a = 0; a < n; ++a)
      if (s.free[a] && s.x[a] < 0) {
        s.free[a] = 0;
        s.x[a] = 0;
        dropped = true;
      }
    if (!dropped) break;
  }
  for (int a = 0; a < n; ++a) s.x[a] = std::max(0.f, s.x[a]);

  impulses.resize(n);
  bool bottomed = false;
  for (const TyreContact* c : rows) bottomed |= c->bumpStop;
  if (!bottomed) {
    for (int a = 0; a < n; ++a) impulses[a] = static_cast<float>(s.x[a]);
    return;
  }

  // Bump stops: extra impulses >= 0 so that each bottomed wheel separates at least at its bias speed.
  s.extra.assign(n, 0);
  s.after.assign(n, 0);
  auto speedsAfter = [&] {
    for (int a = 0; a < n; ++a) {
      float u = rows[a]->relUp;
      for (int c = 0; c < n; ++c) u += s.k[a * n + c] * (s.x[c] + s.extra[c]);
      s.after[a] = u;
    }
  };
  s.base = s.x;
  s.active.assign(n, 0);
  const std::vector<float>& base = s.base;
  std::vector<char>& active = s.active;
  for (int round = 0; round <= 2 * n; ++round) {
    speedsAfter();
    bool changed = false;
    for (int a = 0; a < n; ++a) {
      const TyreContact& c = *rows[a];
      // Every row's stop counts once one is needed: a wheel lifted hard over a kerb tips the body onto the
      // others.
      if (!active[a] && s.k[a * n + a] > 0 && s.after[a] < c.bumpBias - 1e-6) {
        active[a] = 1;
        changed = true;
      }
    }
    if (!changed) break;
    // (1 + slack) k_aa e_a + sum_(b != a) k_ab e_b = (1 + slack) x (wanted speed - speed without extras)
    for (int a = 0; a < n; ++a) {
      s.free[a] = active[a];
      s.diag[a] = (1 + kCouplingSlack) * s.k[a * n + a];
      float u = rows[a]->relUp;
      for (int c = 0; c < n; ++c) u += s.k[a * n + c] * base[c];
      s.rhs[a] = (1 + kCouplingSlack) * (rows[a]->bumpBias - u);
      if (!active[a]) s.x[a] = 0;
    }
    for (int inner = 0; inner <= n; ++inner) {
      if (!solveFreeRows(n, s)) break;
      bool dropped = false;
      for (int a = 0; a < n; ++a)
        if (s.free[a] && s.x[a] < 0) {
          s.free[a] = 0;
          active[a] = 0;
          s.x[a] = 0;
          dropped = true;
        }
      if (!dropped) break;
    }
    for (int a = 0; a < n; ++a) s.extra[a] = active[a] ? std::max(0.f, s.x[a]) : 0.f;
    s.x = base;
  }
  for (int a = 0; a < n; ++a) impulses[a] = static_cast<float>(std::max(0.f, base[a] + s.extra[a]));
}

// Turns the changes of impulse the wheels want on their own (wantedTyreImpulse) into the ones that, through
// the body's coupling, give each wheel what its own law asks for at the speeds they all leave, linearised by
// each wheel's response. Writes s.x, two rows per wheel.
void coupleTyres(const std::vector<TyreContact*>& rows, const SolverBody& body, CouplingScratch& s) {
  const int n = 2 * static_cast<int>(rows.size());
  s.x.resize(n);
  s.free.resize(n);
  s.dirs.resize(n);
  s.moments.resize(n);
  s.turns.resize(n);
  s.index.resize(n);
  s.diag.resize(n);
  // Raw views: the compiler cannot tell the vectors' buffers apart, and would reload them at every store.
  float* x = s.x.data();
  float* diag = s.diag.data();
  char* free = s.free.data();
  int* index = s.index.data();
  const btVector3** dirs = s.dirs.data();
  const btVector3** moments = s.moments.data();
  const btVector3** turns = s.turns.data();
  // Row a:  (1 + slack) / response_a x_a + sum_(b != a) k_ab x_b = (1 + slack) / response_a x want_a, so
  // a wheel alone gets just what it wants; a row that the others hardly move keeps its own want.
  int f = 0;
  for (int a = 0; a < n; ++a) {
    const TyreContact& c = *rows[a / 2];
    const bool across = a % 2;
    const float want = across ? c.wantY : c.wantX, response = across ? c.respY : c.respX;
    x[a] = want;
    dirs[a] = across ? &c.side : &c.fwd;
    moments[a] = across ? &c.crossY : &c.crossX;
    turns[a] = across ? &c.turnY : &c.turnX;
    free[a] = response * (across ? c.kyBody : c.kxBody) > kCoupledShare;
    if (free[a]) {
      index[f++] = a;
      diag[a] = (1 + kCouplingSlack) / response;
    }
  }
  if (f == 0) return;
  // The body coupling k_ab of two rows: speed change of row a's contact along its direction per unit impulse
  // of row b, through the body alone (symmetric; worked out from the lower row's side). Only the entries
  // among the free rows are worked out: the fixed rows reach them through the body's velocity change, which
  // their impulses make together.
  const float invMass = body.invMass;
  btVector3 fixedLinear(0, 0, 0), fixedAngular(0, 0, 0);
  if (f < n)
    for (int c = 0; c < n; ++c)
      if (!free[c]) {
        fixedLinear += *dirs[c] * (invMass * x[c]);
        fixedAngular += *turns[c] * x[c];
      }
  // The free rows' system, the fixed rows' impulses moved to the right-hand side.
  s.m.resize(static_cast<size_t>(f) * f);
  s.b.resize(f);
  float* m = s.m.data();
  float* b = s.b.data();
  for (int i = 0; i < f; ++i) {
    const int a = index[i];
    float* out = m + static_cast<ptrdiff_t>(i) * f;
    out[i] = diag[a];
    for (int j = i + 1; j < f; ++j) {
      const int other = index[j];  // a later row than a
      out[j] = m[static_cast<ptrdiff_t>(j) * f + i] =
          invMass * dirs[a]->dot(*dirs[other]) + moments[a]->dot(*turns[other]);
    }
    b[i] = diag[a] * x[a] - dirs[a]->dot(fixedLinear) - moments[a]->dot(fixedAngular);
  }
  if (!linear::solveSymmetric(f, m, b)) return;  // x keeps each wheel's own want
  for (int i = 0; i < f; ++i) x[index[i]] = b[i];
}

}  // namespace offroad
