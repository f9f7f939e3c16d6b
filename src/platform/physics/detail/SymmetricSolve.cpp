#include "platform/physics/detail/SymmetricSolve.h"

namespace offroad::linear {

namespace {

// A = L D L^T with a unit lower triangular L (below the diagonal of `a`) and the reciprocals of D on the
// diagonal: no square roots and one division per row. N > 0 fixes the size at compile time (the loops then
// unroll; the solver calls this several times a step for four-wheeled bodies), N == 0 takes it from n.
template <int N, class T>
bool ldlSolve(int n, T* a, T* b) {
  if constexpr (N > 0) n = N;
  for (int j = 0; j < n; ++j) {
    T* rowJ = a + j * n;
    // rowJ[k] for k < j holds L_jk x D_k until it is scaled below.
    T d = rowJ[j];
    for (int k = 0; k < j; ++k) {
      const T scaled = rowJ[k], l = scaled * a[k * n + k];
      d -= scaled * l;
      rowJ[k] = l;
    }
    if (!(d > 0)) return false;
    rowJ[j] = 1 / d;
    for (int i = j + 1; i < n; ++i) {
      T* rowI = a + i * n;
      T s = rowI[j];
      for (int k = 0; k < j; ++k) s -= rowI[k] * rowJ[k];
      rowI[j] = s;  // L_ij x D_j, scaled when row i is reached
    }
  }
  for (int i = 0; i < n; ++i) {
    const T* rowI = a + i * n;
    T s = b[i];
    for (int k = 0; k < i; ++k) s -= rowI[k] * b[k];
    b[i] = s;
  }
  for (int i = 0; i < n; ++i) b[i] *= a[i * n + i];
  for (int i = n - 1; i >= 0; --i) {
    T s = b[i];
    for (int k = i + 1; k < n; ++k) s -= a[k * n + i] * b[k];
    b[i] = s;
  }
  return true;
}

template <class T>
bool solveAnySize(int n, T* a, T* b) {
  switch (n) {
    case 4:
      return ldlSolve<4>(n, a, b);
    case 8:
      return ldlSolve<8>(n, a, b);
    default:
      return ldlSolve<0>(n, a, b);
  }
}

}  // namespace

bool solveSymmetric(int n, double* a, double* b) {
  return solveAnySize(n, a, b);
}

bool solveSymmetric(int n, float* a, float* b) {
  return solveAnySize(n, a, b);
}

}  // namespace offroad::linear
