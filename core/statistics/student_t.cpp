/*
 * Hands both functions to Boost, whose default policy throws std::domain_error for degrees of
 * freedom that are not positive.
 */
#include "core/statistics/student_t.h"

#include <boost/math/distributions/students_t.hpp>

namespace oskaplot {

double studentTCdf(double t, double degreesOfFreedom) {
    return boost::math::cdf(boost::math::students_t(degreesOfFreedom), t);
}

double studentTQuantile(double probability, double degreesOfFreedom) {
    return boost::math::quantile(boost::math::students_t(degreesOfFreedom), probability);
}

}  // namespace oskaplot
