#include "core/data/measurement_set.h"

#include <cmath>
#include <utility>

#include "core/data/settings_rules.h"

namespace oskaplot {

ParameterSeries& MeasurementSet::series(Parameter p) {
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
    return headX;
}

void setProgramStartState(MeasurementSet& set) {
    set.pi = static_cast<float>(4.0 * std::atan(1.0));
    set.degToRad = set.pi / 180.0f;
    set.inverseScale = inverseScaleFromText("1").value_or(1.0f);
    set.timeLimitDays = timeLimitDaysFromText("60");
    set.cupSymbolSwitch = "ON";
    set.overlapMapSwitch = "OFF";
    set.dualCompSwitch = "OFF";
    set.headGraphSwitch = "ON";
    set.cupGraphSwitch = "ON";
    set.newOriginX = newOriginXFromText("0");
    set.newOriginY = newOriginYFromText("0");
    set.compLimitChoice = 3;
}

}  // namespace oskaplot
