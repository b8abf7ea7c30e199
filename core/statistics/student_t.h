// Student's t distribution with a real number of degrees of freedom (Welch's df is not whole).
#pragma once

namespace oskaplot {

// P(T <= t) for `degreesOfFreedom` > 0.
double studentTCdf(double t, double degreesOfFreedom);

// The t with P(T <= t) = `probability`, 0 < probability < 1, `degreesOfFreedom` > 0.
double studentTQuantile(double probability, double degreesOfFreedom);

}  // namespace oskaplot
