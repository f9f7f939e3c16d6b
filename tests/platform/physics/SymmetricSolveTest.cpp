// The small dense solve the wheel solver couples a body's wheels with: every size it has a fast path for and
// a few it has not, and matrices that are not positive definite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/detail/SymmetricSolve.h"

namespace offroad::testing {
namespace {

TEST(SymmetricSolveTest, SolvesPositiveDefiniteSystemsOfEverySize) {
  for (int n : {1, 2, 3, 4, 6, 8, 12}) {
    // A = B B^T + 0.1 I with B full of unequal entries, and a known solution.
    std::vector<double> b(n * n), a(n * n, 0), x(n), rhs(n, 0);
    for (int i = 0; i < n * n; ++i) b[i] = std::sin(1.7 * i + 0.3) * (1 + i % 3);
    for (int i = 0; i < n; ++i) {
      x[i] = std::cos(0.9 * i) * 10;
      for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) a[i * n + j] += b[i * n + k] * b[j * n + k];
        if (i == j) a[i * n + j] += 0.1;
      }
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) rhs[i] += a[i * n + j] * x[j];
    ASSERT_TRUE(linear::solveSymmetric(n, a.data(), rhs.data())) << n;
    for (int i = 0; i < n; ++i) EXPECT_NEAR(rhs[i], x[i], 1e-6 * 10) << "n " << n << ", row " << i;
  }
}

TEST(SymmetricSolveTest, RefusesMatricesThatAreNotPositiveDefinite) {
  struct Case {
    const char* name;
    std::vector<double> a;
  } cases[] = {
      {"indefinite 2 x 2", {1, 2, 2, 1}},
      {"singular 4 x 4 (two equal rows)", {2, 1, 0, 0, 1, 2, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1}},
      {"negative diagonal", {-1}},
      {"not a number", {NAN, 0, 0, 1}},
  };
  for (Case& k : cases) {
    const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(k.a.size()))));
    std::vector<double> rhs(n, 1);
    EXPECT_FALSE(linear::solveSymmetric(n, k.a.data(), rhs.data())) << k.name;
  }
}

}  // namespace
}  // namespace offroad::testing
