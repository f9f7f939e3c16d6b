#pragma once
// The wheel solver's coupled solves: a body's wheels are solved together through the body, never one after
// another, so no wheel is favoured by the order the wheels were added in. Physics sources only.
#include <vector>

#include "platform/physics/detail/TyreContact.h"

namespace offroad {

/// Scratch space of the coupled solves, kept from step to step so that they allocate nothing.
struct CouplingScratch {
  std::vector<float> k;             // coupling matrix, row-major
  std::vector<float> diag, rhs, x;  // per row: diagonal used, right-hand side, solution
  std::vector<float> base;          // suspension impulses before the bump stops
  std::vector<float> extra, after;  // bump stop: its impulses and the speeds they leave
  std::vector<char> free;            // rows solved for; the others keep their x
  std::vector<int> index;            // the free rows
  std::vector<char> active;          // bump stop rows that push
  std::vector<float> m, b;          // the reduced system
  std::vector<TyreContact*> rows;    // the grounded wheels of the body being solved
  std::vector<const btVector3*> dirs, moments, turns;  // per tyre row: direction, moment arm, body turn
  std::vector<float> impulses;       // their suspension impulses
};

/// The suspension impulses (N s along each normal) of a body's grounded wheels `rows`, solved together:
/// each damper acts on the contact speed that all the wheels' impulses leave (implicit), no impulse pulls,
/// and a bottomed-out wheel's bump stop then adds what it takes to separate at its bias speed.
void solveSuspension(const std::vector<TyreContact*>& rows, const SolverBody& body, CouplingScratch& s,
                     std::vector<float>& impulses);

/// Turns the changes of impulse the wheels want on their own (wantX, wantY) into the ones that, through the
/// body's coupling, give each wheel what its own law asks for at the speeds they all leave, linearised by
/// each wheel's response. Writes s.x, two rows per wheel (along, across).
void coupleTyres(const std::vector<TyreContact*>& rows, const SolverBody& body, CouplingScratch& s);

}  // namespace offroad
