// The wheels' suspension and tyre maths, run once per physics step before the Bullet world is stepped.
//
// Each wheel casts a ray down its suspension. The suspension is a spring carrying the wheel's share of the
// body's weight plus a damper solved implicitly, so stiff dampers stay stable at the 0.02 s step; it pushes
// along the ground normal. The tyre is solved in kSubSteps sub-steps (engine torque and spin damping
// applied in each), kPassesPerSubStep passes per sub-step, as a pair of velocity constraints (along and
// across the tyre) on the body and the wheel's spin, the way a rigid-body solver treats contact friction:
//   - above ~1.5 m/s the constraint is soft: the impulse follows the friction curve at the current slip,
//     solved implicitly (the slip used is the one the impulse leaves behind), so it cannot overshoot;
//   - below ~0.5 m/s it becomes rigid (static friction): the contact is held still up to the curve's peak,
//     which is what keeps a parked vehicle from creeping; between the two the impulses are blended;
//   - the two directions share the friction ellipse of the load; a braked wheel that the brake can hold is
//     solved as held, so the body, not the light wheel, takes the friction.
// A body's wheels are solved together, never one after another: the suspension impulses of all wheels come
// from one linear solve of their springs and dampers through the body, and in each tyre pass every wheel
// first works out the impulse it wants from the same body state, then one linear solve of the wheels'
// coupling through the body turns those into the impulses applied. So no wheel is favoured by the order the
// wheels were added in, and a left-right symmetric vehicle drives straight.
// All of a step's impulses are summed per body and handed to Bullet as one impulse and torque impulse,
// together with the gravity of the step, which the solve already accounted for.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/SymmetricSolve.h"
#include "platform/physics/detail/TyreFriction.h"

namespace offroad {

namespace {

using tyre::settledSlipVelocity;
using tyre::SlipMeasure;

constexpr int kSubSteps = 2;
constexpr int kPassesPerSubStep = 2;
/// Slip denominators never fall below this ground speed, metres per second.
constexpr float kSlipSpeedFloor = 1.f;
/// Below the first speed tyre grip is static; at the second it follows the slip curves (m/s).
constexpr float kStaticSpeed = 0.5f;
constexpr float kDynamicSpeed = 1.5f;
/// Bottomed-out suspension pushes the body back out at this fraction of the overlap per step, at most
/// kMaxBumpStopSpeed metres per second.
constexpr float kBumpStopBias = 0.2f;
constexpr float kMaxBumpStopSpeed = 2.f;
constexpr float kMaxForwardSlip = 10.f;
/// In the coupled solves a wheel answers the other wheels' pushes this fraction less than its own law says,
/// which keeps redundant contacts (two held tyres on one axle see the same sideways motion) well posed; the
/// settled impulses are the same.
constexpr double kCouplingSlack = 0.05;
/// A tyre direction whose response (see TyreContact) times the body's inverse mass along it is below this
/// hardly feels the other wheels (a rolling tyre along its direction: its spin takes nearly all of a push; a
/// fast tyre across it: its slip does) and is solved on its own in a pass; the body's other tyre directions
/// are solved together.
constexpr float kCoupledShare = 0.02f;

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

// Velocity state of one body while its wheels are solved.
struct SolverBody {
  btRigidBody* rb = nullptr;
  btVector3 v, w, com;
  float invMass = 0;
  btMatrix3x3 invI;
  btVector3 linearTotal{0, 0, 0}, angularTotal{0, 0, 0};

  btVector3 velocityAt(const btVector3& p) const { return v + w.cross(p - com); }
  void applyImpulse(const btVector3& j, const btVector3& p) {
    const btVector3 moment = (p - com).cross(j);
    v += j * invMass;
    w += invI * moment;
    linearTotal += j;
    angularTotal += moment;
  }
};

// One wheel's contact for the step.
struct TyreContact {
  WheelState* ws = nullptr;
  bool grounded = false;
  btVector3 point, apply, normal, up, fwd, side;
  btRigidBody* ground = nullptr;              // dynamic ground body, pushed back
  const btRigidBody* movingGround = nullptr;  // any body under the wheel (its velocity counts)
  float radius = 0.5f, inertia = 1, load = 0;
  float motor = 0, brake = 0, damping = 0;
  WheelFrictionCurve fwdCurve, sideCurve;
  // Impulses accumulated within the current sub-step.
  float accX = 0, accY = 0, accBrake = 0;
  // Fixed for the step: lever arm from the centre of mass, the moment arms of unit impulses along and
  // across the tyre and the body's turn per unit impulse, and its inverse mass in those directions.
  btVector3 arm, crossX, crossY, turnX, turnY;
  float kxBody = 0, kyBody = 0;
  btVector3 groundVel{0, 0, 0};
  // Suspension inputs of the step: spring impulse (weight share included), damper times step, contact
  // speed along the normal before any wheel pushes, the normal's moment arm and turn, and the bump stop's
  // wanted separation speed (negative: none).
  float springImpulse = 0, damperStep = 0, relUp = 0, bumpBias = -1;
  btVector3 crossN, turnN;
  // One tyre pass: whether the brake holds the wheel, the change of impulse this wheel wants on its own
  // along and across (N s), its response there (how much less impulse it wants per m/s of contact speed
  // that the others add, kg: 0 .. 1 / own inverse mass), its own inverse mass there (1/kg, the spin's part
  // included along), and its friction ellipse over the sub-step (N s).
  bool held = false;
  float wantX = 0, wantY = 0, respX = 0, respY = 0, kx = 0, ky = 0, limX = 0, limY = 0;

  btVector3 groundVelocity() const {
    return movingGround
               ? movingGround->getVelocityInLocalPoint(point - movingGround->getCenterOfMassPosition())
               : btVector3(0, 0, 0);
  }
};

float peakOf(const WheelFrictionCurve& c) {
  return std::max({c.extremumValue, c.asymptoteValue, 0.f});
}

// Brake impulse towards the wanted one within what the brake has left over the sub-step (limit, N m s);
// returns exactly `wanted` when the brake can give it all.
float brakeTowardsZero(TyreContact& c, float limit, float wanted) {
  const float next = c.accBrake + wanted;
  if (next >= -limit && next <= limit) {
    c.accBrake = next;
    return wanted;
  }
  const float clamped = std::clamp(next, -limit, limit);
  const float used = clamped - c.accBrake;
  c.accBrake = clamped;
  return used;
}

// How much a tyre direction's settled impulse changes per m/s that others add to its free slip speed:
// the secant of its law at the current point, or the law's slope at zero slip when there is no slip.
float responseOf(float uFree, float total, float k, float loadTimesH, const WheelFrictionCurve& curve,
                 float denom, float staticShare) {
  const float rigid = 1 / k;
  if (std::fabs(uFree) > 1e-6f) return std::clamp(-total / uFree, 0.f, rigid);
  const float grip = loadTimesH * 2 * curve.extremumValue / std::max(curve.extremumSlip, 1e-4f) / denom;
  const float soft = grip > 0 ? grip / (1 + k * grip) : 0.f;
  return soft + (rigid - soft) * staticShare;
}

// First half of a wheel's tyre pass, against the body state all wheels of the pass share: the brake takes
// out the spin it can, then each direction settles where the impulse matches the friction curve at the
// slip it leaves (solved exactly for this wheel alone); at low speed it is blended into a rigid hold.
void wantedTyreImpulse(TyreContact& c, const SolverBody& b, float h) {
  WheelState& ws = *c.ws;
  const btVector3 vc = b.v + b.w.cross(c.arm) - c.groundVel;
  const float vx = vc.dot(c.fwd), vy = vc.dot(c.side);
  const float denom = std::max(std::fabs(vx), kSlipSpeedFloor);
  const float staticShare =
      1 - clamp01((std::sqrt(vx * vx + vy * vy) - kStaticSpeed) / (kDynamicSpeed - kStaticSpeed));

  c.held = false;
  if (c.brake > 0) {
    const float wanted = -ws.omega * c.inertia;
    const float used = brakeTowardsZero(c, c.brake * h, wanted);
    c.held = used == wanted;
    ws.omega = c.held ? 0.f : ws.omega + used / c.inertia;
  }

  auto settle = [&](float current, float accumulated, float k, float loadTimesH,
                    const WheelFrictionCurve& curve, SlipMeasure measure, float& want, float& response) {
    const float uFree = current - k * accumulated;
    const float rigid = -uFree / k;
    float total = rigid;
    if (staticShare < 1) {
      const float soft = (settledSlipVelocity(uFree, k, loadTimesH, curve, denom, measure) - uFree) / k;
      total = soft + (rigid - soft) * staticShare;
    }
    want = total - accumulated;
    response = responseOf(uFree, total, k, loadTimesH, curve, denom, staticShare);
  };

  // Along the tyre: slip velocity of the tread over the ground; across it.
  const float r = c.radius;
  c.kx = c.kxBody + (c.held ? 0.f : r * r / c.inertia);
  c.ky = c.kyBody;
  const float loadX = c.load * std::max(0.f, c.fwdCurve.stiffness);
  const float loadY = c.load * std::max(0.f, c.sideCurve.stiffness);
  settle(vx - ws.omega * r, c.accX, c.kx, loadX * h, c.fwdCurve, SlipMeasure::Ratio, c.wantX, c.respX);
  settle(vy, c.accY, c.ky, loadY * h, c.sideCurve, SlipMeasure::Angle, c.wantY, c.respY);
  c.limX = loadX * peakOf(c.fwdCurve) * h;
  c.limY = loadY * peakOf(c.sideCurve) * h;
}

// Second half: the change of impulse the coupled solve settled on, kept in the friction ellipse of the load
// over this sub-step, goes to the body, a dynamic ground body and the wheel's spin.
void applyTyreImpulse(TyreContact& c, SolverBody& b, float h, float dx, float dy) {
  WheelState& ws = *c.ws;
  float nx = c.accX + dx, ny = c.accY + dy;
  const float ex = c.limX > 0 ? nx / c.limX : 0.f, ey = c.limY > 0 ? ny / c.limY : 0.f;
  if (c.limX <= 0) nx = 0;
  if (c.limY <= 0) ny = 0;
  const float e = ex * ex + ey * ey;
  if (e > 1) {
    const float k = 1 / std::sqrt(e);
    nx *= k;
    ny *= k;
  }
  const float appliedX = nx - c.accX, appliedY = ny - c.accY;
  c.accX = nx;
  c.accY = ny;
  const btVector3 j = c.fwd * appliedX + c.side * appliedY;
  b.v += j * b.invMass;
  b.w += c.turnX * appliedX + c.turnY * appliedY;
  b.linearTotal += j;
  b.angularTotal += c.arm.cross(j);
  if (c.ground) c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());

  // The ground's push turns the wheel back; a held wheel hands it to the brake as far as the brake goes.
  const float spinImpulse = -appliedX * c.radius;
  if (c.held) {
    const float absorbed = brakeTowardsZero(c, c.brake * h, -spinImpulse);
    ws.omega = absorbed == -spinImpulse ? 0.f : (spinImpulse + absorbed) / c.inertia;
  } else {
    ws.omega += spinImpulse / c.inertia;
  }
}

// Scratch space of the coupled solves, kept from step to step so that they allocate nothing.
struct CouplingScratch {
  std::vector<double> k;             // coupling matrix, row-major
  bool tyreRowsBuilt = false;        // k holds the tyre rows of the body being solved
  std::vector<double> diag, rhs, x;  // per row: diagonal used, right-hand side, solution
  std::vector<double> base;          // suspension impulses before the bump stops
  std::vector<double> extra, after;  // bump stop: its impulses and the speeds they leave
  std::vector<char> free;            // rows solved for; the others keep their x
  std::vector<int> index;            // the free rows
  std::vector<char> active;          // bump stop rows that push
  std::vector<double> m, b;          // the reduced system
  std::vector<TyreContact*> rows;    // the grounded wheels of the body being solved
  std::vector<float> impulses;       // their suspension impulses
};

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
  for (int i = 0; i < f; ++i) {
    const int a = s.index[i];
    const double* row = s.k.data() + static_cast<ptrdiff_t>(a) * n;
    for (int j = 0; j < f; ++j) s.m[i * f + j] = row[s.index[j]];
    s.m[i * f + i] = s.diag[a];
    double r = s.rhs[a];
    if (f < n)
      for (int c = 0; c < n; ++c)
        if (!s.free[c]) r -= row[c] * s.x[c];
    s.b[i] = r;
  }
  if (!linear::solveSymmetric(f, s.m.data(), s.b.data())) return false;
  for (int i = 0; i < f; ++i) s.x[s.index[i]] = s.b[i];
  return true;
}

// The suspension impulses (N s along each normal) of a body's grounded wheels `rows`, solved together:
// each damper acts on the contact speed that all the wheels' impulses leave (implicit), no impulse pulls,
// and a bottomed-out wheel's bump stop then adds what it takes to separate at its bias speed.
void solveSuspension(const std::vector<TyreContact*>& rows, const SolverBody& body, CouplingScratch& s,
                     std::vector<float>& impulses) {
  const int n = static_cast<int>(rows.size());
  s.k.resize(static_cast<size_t>(n) * n);
  for (int a = 0; a < n; ++a)
    for (int c = 0; c < n; ++c)
      s.k[a * n + c] = static_cast<double>(body.invMass) * rows[a]->normal.dot(rows[c]->normal) +
                       static_cast<double>(rows[a]->crossN.dot(rows[c]->turnN));
  s.diag.assign(n, 0);
  s.rhs.assign(n, 0);
  s.x.assign(n, 0);
  s.free.assign(n, 0);
  // A damped wheel: (1 / (damper dt)) x + sum k x = spring impulse / (damper dt) - speed; an undamped one
  // gives its spring impulse.
  for (int a = 0; a < n; ++a) {
    const TyreContact& c = *rows[a];
    if (c.damperStep > 0) {
      s.free[a] = 1;
      s.diag[a] = 1.0 / c.damperStep + s.k[a * n + a];
      s.rhs[a] = c.springImpulse / static_cast<double>(c.damperStep) - c.relUp;
    } else {
      s.x[a] = std::max(0.f, c.springImpulse);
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
  for (int a = 0; a < n; ++a) s.x[a] = std::max(0.0, s.x[a]);

  impulses.resize(n);
  bool bottomed = false;
  for (const TyreContact* c : rows) bottomed |= c->bumpBias >= 0;
  if (!bottomed) {
    for (int a = 0; a < n; ++a) impulses[a] = static_cast<float>(s.x[a]);
    return;
  }

  // Bump stops: extra impulses >= 0 so that each bottomed wheel separates at least at its bias speed.
  s.extra.assign(n, 0);
  s.after.assign(n, 0);
  auto speedsAfter = [&] {
    for (int a = 0; a < n; ++a) {
      double u = rows[a]->relUp;
      for (int c = 0; c < n; ++c) u += s.k[a * n + c] * (s.x[c] + s.extra[c]);
      s.after[a] = u;
    }
  };
  s.base = s.x;
  s.active.assign(n, 0);
  const std::vector<double>& base = s.base;
  std::vector<char>& active = s.active;
  for (int round = 0; round <= 2 * n; ++round) {
    speedsAfter();
    bool changed = false;
    for (int a = 0; a < n; ++a) {
      const TyreContact& c = *rows[a];
      if (!active[a] && c.bumpBias >= 0 && s.k[a * n + a] > 0 && s.after[a] < c.bumpBias - 1e-6) {
        active[a] = 1;
        changed = true;
      }
    }
    if (!changed) break;
    // (1 + slack) k_aa e_a + sum_(b != a) k_ab e_b = (1 + slack) x (wanted speed - speed without extras)
    for (int a = 0; a < n; ++a) {
      s.free[a] = active[a];
      s.diag[a] = (1 + kCouplingSlack) * s.k[a * n + a];
      double u = rows[a]->relUp;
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
    for (int a = 0; a < n; ++a) s.extra[a] = active[a] ? std::max(0.0, s.x[a]) : 0.0;
    s.x = base;
  }
  for (int a = 0; a < n; ++a) impulses[a] = static_cast<float>(std::max(0.0, base[a] + s.extra[a]));
}

// The body coupling of the tyre rows (along and across each grounded wheel, in that order): speed change of
// row a's contact along its direction per unit impulse of row b, through the body alone. Built once per body
// and step, when a pass first needs it.
void buildTyreCoupling(const std::vector<TyreContact*>& rows, const SolverBody& body, CouplingScratch& s) {
  if (s.tyreRowsBuilt) return;
  const int n = 2 * static_cast<int>(rows.size());
  s.k.resize(static_cast<size_t>(n) * n);
  auto dir = [&](int a) -> const btVector3& { return a % 2 ? rows[a / 2]->side : rows[a / 2]->fwd; };
  auto moment = [&](int a) -> const btVector3& { return a % 2 ? rows[a / 2]->crossY : rows[a / 2]->crossX; };
  auto turn = [&](int a) -> const btVector3& { return a % 2 ? rows[a / 2]->turnY : rows[a / 2]->turnX; };
  for (int a = 0; a < n; ++a)
    for (int c = a; c < n; ++c)
      s.k[a * n + c] = s.k[c * n + a] = static_cast<double>(body.invMass) * dir(a).dot(dir(c)) +
                                        static_cast<double>(moment(a).dot(turn(c)));
  s.tyreRowsBuilt = true;
}

// Turns the changes of impulse the wheels want on their own (wantedTyreImpulse) into the ones that, through
// the body's coupling (TyreCoupling), give each wheel what its own law asks for at the speeds they all
// leave, linearised by each wheel's response. Writes s.x, two rows per wheel.
void coupleTyres(const std::vector<TyreContact*>& rows, const SolverBody& body, CouplingScratch& s) {
  const int n = 2 * static_cast<int>(rows.size());
  s.diag.resize(n);
  s.free.resize(n);
  s.rhs.resize(n);
  s.x.resize(n);
  // Row a:  (1 + slack) / response_a x_a + sum_(b != a) k_ab x_b = (1 + slack) / response_a x want_a, so
  // a wheel alone gets just what it wants; a row that the others hardly move keeps its own want.
  bool any = false;
  for (int a = 0; a < n; ++a) {
    const TyreContact& c = *rows[a / 2];
    const float want = a % 2 ? c.wantY : c.wantX, response = a % 2 ? c.respY : c.respX;
    s.x[a] = want;
    s.free[a] = response * (a % 2 ? c.kyBody : c.kxBody) > kCoupledShare;
    any |= s.free[a] != 0;
    s.diag[a] = s.free[a] ? (1 + kCouplingSlack) / response : 0.0;
    s.rhs[a] = s.diag[a] * want;
  }
  if (!any) return;
  buildTyreCoupling(rows, body, s);
  if (!solveFreeRows(n, s))
    for (int a = 0; a < n; ++a) s.x[a] = a % 2 ? rows[a / 2]->wantY : rows[a / 2]->wantX;
}

}  // namespace

void PhysicsWorldImpl::stepWheels(float dt) {
  // Wheels grouped by the body they push, in registration order.
  std::vector<std::pair<BodyState*, std::vector<WheelState*>>> groups;
  for (WheelState* ws : wheels) {
    WheelCollider& wc = ws->owner;
    // The body is looked up again only when something was added, removed or switched, or the wheel was
    // moved to another object.
    if (ws->bodyEpoch != topologyEpoch || !ws->body ||
        !wc.transform().isChildOf(ws->body->owner.transform())) {
      Rigidbody* found = wc.attachedRigidbody();
      ws->body = found && found->state_->world ? found->state_.get() : nullptr;
      ws->bodyEpoch = topologyEpoch;
    }
    BodyState* bs = wc.isActiveAndEnabled() ? ws->body : nullptr;
    if (!bs || !bs->inWorld || bs->owner.isKinematic()) {
      ws->grounded = false;
      ws->hitCollider.reset();
      ws->extension = std::max(0.f, finiteOr(wc.suspensionDistance, 0));
      continue;
    }
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == bs; });
    if (it == groups.end()) {
      groups.push_back({bs, {}});
      it = groups.end() - 1;
    }
    it->second.push_back(ws);
  }

  const btVector3 g = bt::vec(gravity);
  // Kept per thread (worlds may be stepped on several), so the coupled solves need no allocation.
  static thread_local CouplingScratch scratch;
  std::vector<TyreContact*>& rows = scratch.rows;
  std::vector<float>& impulses = scratch.impulses;
  for (auto& [bs, group] : groups) {
    btRigidBody& rb = *bs->body;
    const Rigidbody& body = bs->owner;
    rb.forceActivationState(DISABLE_DEACTIVATION);
    SolverBody sb;
    sb.rb = &rb;
    sb.invMass = rb.getInvMass();
    sb.com = rb.getCenterOfMassPosition();
    sb.invI = body.freezeRotation() ? btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0) : rb.getInvInertiaTensorWorld();
    // The velocity the body will have after this step's gravity and script forces, before the wheels.
    const btVector3 gravityStep = body.useGravity() ? g * dt : btVector3(0, 0, 0);
    sb.v =
        rb.getLinearVelocity() + gravityStep + (bt::vec(bs->force) * dt + bt::vec(bs->impulse)) * sb.invMass;
    sb.w = rb.getAngularVelocity() + sb.invI * (bt::vec(bs->torque) * dt + bt::vec(bs->angularImpulse));
    const float sprung = body.mass() / static_cast<float>(group.size());
    const float gravityAlong = body.useGravity() ? 1.f : 0.f;

    std::vector<TyreContact> contacts(group.size());
    for (size_t i = 0; i < group.size(); ++i) {
      WheelState& ws = *group[i];
      WheelCollider& wc = ws.owner;
      TyreContact& c = contacts[i];
      c.ws = &ws;
      ws.sprungMass = sprung;
      const float motor = finiteOr(wc.motorTorque, 0), brake = finiteOr(wc.brakeTorque, 0);
      const float steer = finiteOr(wc.steerAngle, 0);
      if ((motor != wc.motorTorque || brake != wc.brakeTorque || steer != wc.steerAngle) && !ws.warnedInput) {
        ws.warnedInput = true;
        log("physics: wheel " + wc.gameObject().name + " got a non-finite torque or steering angle; using 0");
      }
      if (!std::isfinite(ws.omega)) ws.omega = 0;
      const Transform& t = wc.transform();
      const float scaleY = std::fabs(t.lossyScale().y);
      c.radius = std::max(1e-3f, finiteOr(wc.radius, 0.5f) * scaleY);
      const float travel = std::max(0.f, finiteOr(wc.suspensionDistance, 0)) * scaleY;
      c.inertia = std::max(1e-3f, 0.5f * std::max(0.f, finiteOr(wc.mass, 20)) * c.radius * c.radius);
      c.motor = motor;
      c.brake = std::max(0.f, brake);
      c.damping = std::max(0.f, finiteOr(wc.wheelDampingRate, 0));
      c.fwdCurve = wc.forwardFriction;
      c.sideCurve = wc.sidewaysFriction;

      const btVector3 mount = bt::vec(t.transformPoint(wc.center));
      c.up = bt::vec(t.up()).normalized();
      const btVector3 end = mount - c.up * (travel + c.radius);
      RayCandidate ray;
      const bool hasHit = castRayClosest(
          world, mount, end,
          [&](const btCollisionObject& o) {
            return &o != &rb && !(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
          },
          [](const btCollisionObject&, int) { return true; }, ray);
      if (!hasHit) {
        ws.grounded = false;
        ws.hitCollider.reset();
        ws.extension = travel;
        continue;
      }
      const float hitDistance = ray.fraction * (travel + c.radius);
      const float compression = travel + c.radius - hitDistance;
      ws.extension = std::clamp(hitDistance - c.radius, 0.f, travel);
      c.point = mount + (end - mount) * ray.fraction;
      c.normal = ray.normal;
      if (c.normal.dot(c.up) < 0) c.normal = -c.normal;
      c.apply = c.point + c.up * finiteOr(wc.forceAppPointDistance, 0);
      if (const btRigidBody* other = btRigidBody::upcast(ray.object)) {
        c.movingGround = other;
        if (!other->isStaticOrKinematicObject()) c.ground = const_cast<btRigidBody*>(other);
      }
      const btVector3 heading =
          bt::vec(t.rotation() * (Quat::angleAxis(steer, Vec3::up()) * Vec3::forward()));
      c.fwd = heading - c.normal * heading.dot(c.normal);
      if (c.fwd.length2() < 1e-8f) {
        ws.grounded = false;
        ws.hitCollider.reset();
        continue;
      }
      c.fwd.normalize();
      c.side = c.normal.cross(c.fwd);
      c.grounded = true;

      // Suspension: spring (with the wheel's share of the weight) and implicit damper. The compression is
      // measured along the mount's up axis; the force acts along the ground normal, as the suspension arms
      // take up any part across it.
      const JointSpring& spring = wc.suspensionSpring;
      const float k = std::max(0.f, finiteOr(spring.spring, 0)),
                  damper = std::max(0.f, finiteOr(spring.damper, 0));
      const float rest = clamp01(finiteOr(spring.targetPosition, 0.5f)) * travel;
      const float weight = sprung * std::max(0.f, -g.dot(c.up)) * gravityAlong;
      const float springForce = weight + k * (std::min(compression, travel) - rest);
      c.springImpulse = springForce * dt;
      c.damperStep = damper * dt;
      c.relUp = (sb.velocityAt(c.apply) - c.groundVelocity()).dot(c.normal);
      c.bumpBias = compression > travel
                       ? std::min((compression - travel) * kBumpStopBias / dt, kMaxBumpStopSpeed)
                       : -1.f;
      c.arm = c.apply - sb.com;
      c.crossN = c.arm.cross(c.normal);
      c.turnN = sb.invI * c.crossN;
      c.crossX = c.arm.cross(c.fwd);
      c.crossY = c.arm.cross(c.side);
      c.turnX = sb.invI * c.crossX;
      c.turnY = sb.invI * c.crossY;
      c.kxBody = sb.invMass + c.crossX.dot(c.turnX);
      c.kyBody = sb.invMass + c.crossY.dot(c.turnY);
      c.groundVel = c.groundVelocity();
      ws.hitCollider.reset(colliderOf(ray.object, ray.child));
    }

    rows.clear();
    for (TyreContact& c : contacts)
      if (c.grounded) rows.push_back(&c);
    if (!rows.empty()) {
      solveSuspension(rows, sb, scratch, impulses);
      for (size_t r = 0; r < rows.size(); ++r) {
        TyreContact& c = *rows[r];
        const btVector3 j = c.normal * impulses[r];
        sb.applyImpulse(j, c.apply);
        if (c.ground) c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());
        c.load = impulses[r] / dt;
      }
      scratch.tyreRowsBuilt = false;  // k now holds the suspension rows
    }

    const float h = dt / kSubSteps;
    for (int s = 0; s < kSubSteps; ++s) {
      for (TyreContact& c : contacts) {
        WheelState& ws = *c.ws;
        // Engine torque and spin damping (implicit), then, in the air, the brake.
        ws.omega = (ws.omega + c.motor * h / c.inertia) / (1 + c.damping * h / c.inertia);
        c.accX = c.accY = c.accBrake = 0;
        if (!c.grounded) {
          const float stop = c.brake * h / c.inertia;
          ws.omega = std::fabs(ws.omega) <= stop ? 0.f : ws.omega - std::copysign(stop, ws.omega);
        }
      }
      if (rows.empty()) continue;
      for (int pass = 0; pass < kPassesPerSubStep; ++pass) {
        for (TyreContact* c : rows) wantedTyreImpulse(*c, sb, h);
        coupleTyres(rows, sb, scratch);
        for (size_t r = 0; r < rows.size(); ++r)
          applyTyreImpulse(*rows[r], sb, h, static_cast<float>(scratch.x[2 * r]),
                           static_cast<float>(scratch.x[2 * r + 1]));
      }
    }

    for (TyreContact& c : contacts) {
      WheelState& ws = *c.ws;
      ws.spinAngle = wrapDegrees(ws.spinAngle + ws.omega * dt * kRadToDeg);
      ws.grounded = c.grounded;
      if (!c.grounded) continue;
      const btVector3 vc = sb.velocityAt(c.apply) - c.groundVel;
      const float vx = vc.dot(c.fwd), vy = vc.dot(c.side);
      const float denom = std::max(std::fabs(vx), kSlipSpeedFloor);
      WheelHit& hit = ws.hit;
      hit.point = bt::vec(c.point);
      hit.normal = bt::vec(c.normal);
      hit.forwardDir = bt::vec(c.fwd);
      hit.sidewaysDir = bt::vec(c.side);
      hit.force = c.load;
      hit.forwardSlip = std::clamp((ws.omega * c.radius - vx) / denom, -kMaxForwardSlip, kMaxForwardSlip);
      hit.sidewaysSlip = std::atan(vy / denom);
    }

    if (sb.linearTotal.length2() > 0) rb.applyCentralImpulse(sb.linearTotal);
    if (sb.angularTotal.length2() > 0) rb.applyTorqueImpulse(sb.angularTotal);
  }
}

}  // namespace offroad
