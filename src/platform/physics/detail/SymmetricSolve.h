#pragma once
// A small dense solve for the wheel solver, which couples a body's wheels through the body (a few rows per
// wheel). Physics sources only.

namespace offroad::linear {

/// Solves A x = b in place for a symmetric positive definite n x n matrix A (row-major, n x n doubles; it is
/// overwritten by its factors) and b (n doubles, overwritten by x). Returns false, leaving b in an
/// unspecified state, when A is not positive definite.
bool solveSymmetric(int n, double* a, double* b);
/// The same in single precision (the wheel solver's few, well-conditioned rows).
bool solveSymmetric(int n, float* a, float* b);

}  // namespace offroad::linear
