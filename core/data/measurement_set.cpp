/*
 * Looks up the series of a parameter in the measurement set and gives the set its constants and
 * start settings.
 */
#include "core/data/measurement_set.h"

#include <cmath>
#include <utility>

namespace oskaplot {

ParameterSeries& MeasurementSet::series(Parameter p) {
    // The cast takes back only the const added by as_const, so one switch serves both overloads.
    return const_cast<ParameterSeries&>(std::as_const(*this).series(p));
}

const ParameterSeries& MeasurementSet::series(Parameter p) const {
    switch (p) {
        case Parameter::HeadX:
            return headX;
        case Parameter::CupX:
            return cupX;
        case Parameter::WearX:
            return wearX;
        case Parameter::HeadY:
            return headY;
        case Parameter::CupY:
            return cupY;
        case Parameter::WearY:
            return wearY;
        case Parameter::Inclination:
            return inclination;
        case Parameter::Anteversion:
            return anteversion;
    }
    // Reached only by a value outside the enumeration.
    return headX;
}

void setProgramStartState(MeasurementSet& set) {
    set.pi = static_cast<float>(4.0 * std::atan(1.0));
    set.degToRad = set.pi / 180.0f;
    set.settings = Settings{};
}

}  // namespace oskaplot
