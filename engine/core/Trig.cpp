#include "engine/core/Trig.h"

#include <cfloat>
#include <cmath>

// Extended precision (x87) would round intermediate results differently from the other builds.
static_assert(FLT_EVAL_METHOD == 0, "the game's arithmetic must round every float and double");

namespace engine {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Taylor series on [0, pi/4], Horner's order; far below a float's rounding there.
double sinTurn(double x) {
  const double x2 = x * x;
  double p = -1.0 / 39916800.0;
  p = p * x2 + 1.0 / 362880.0;
  p = p * x2 - 1.0 / 5040.0;
  p = p * x2 + 1.0 / 120.0;
  p = p * x2 - 1.0 / 6.0;
  p = p * x2 + 1.0;
  return p * x;
}

double cosTurn(double x) {
  const double x2 = x * x;
  double p = 1.0 / 479001600.0;
  p = p * x2 - 1.0 / 3628800.0;
  p = p * x2 + 1.0 / 40320.0;
  p = p * x2 - 1.0 / 720.0;
  p = p * x2 + 1.0 / 24.0;
  p = p * x2 - 0.5;
  p = p * x2 + 1.0;
  return p;
}

// sin of `degrees` shifted by `quarters` quarter turns: the angle is brought into [0, 360)
// (fmod is exact), then to its quadrant and octant, so the series only sees [0, 45] degrees.
float sineOf(float degrees, int quarters) {
  if (!std::isfinite(degrees)) return NAN;
  double angle = std::fmod(static_cast<double>(degrees), 360.0);
  if (angle < 0) angle += 360.0;
  int quadrant = static_cast<int>(angle / 90.0);
  double within = angle - 90.0 * quadrant;  // [0, 90), exact
  quadrant = (quadrant + quarters) % 4;
  // In quadrants 1 and 3 the sine follows the cosine's curve.
  const bool cosine = quadrant % 2 == 1;
  double value;
  if (within <= 45.0)
    value = cosine ? cosTurn(within * kRadiansPerDegree) : sinTurn(within * kRadiansPerDegree);
  else
    value = cosine ? sinTurn((90.0 - within) * kRadiansPerDegree)
                   : cosTurn((90.0 - within) * kRadiansPerDegree);
  return static_cast<float>(quadrant >= 2 ? -value : value);
}

}  // namespace

float Trig::sinDegrees(float degrees) {
  return sineOf(degrees, 0);
}

float Trig::cosDegrees(float degrees) {
  return sineOf(degrees, 1);
}

}  // namespace engine
