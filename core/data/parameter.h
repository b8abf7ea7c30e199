// The eight measured parameters, and the member of a per-parameter structure that holds one.
#pragma once

#include <array>

namespace oskaplot {

// The eight measured parameters in the fixed order of the table file and the on-screen tables.
enum class Parameter { HeadX, CupX, WearX, HeadY, CupY, WearY, Inclination, Anteversion };

inline constexpr std::array<Parameter, 8> kAllParameters = {
    Parameter::HeadX, Parameter::CupX,  Parameter::WearX,       Parameter::HeadY,
    Parameter::CupY,  Parameter::WearY, Parameter::Inclination, Parameter::Anteversion};

// The member of `holder` named after `p` (headX ... anteversion), const where holder is.
template <typename Holder>
auto& parameterMember(Holder& holder, Parameter p) {
    switch (p) {
        case Parameter::HeadX:
            return holder.headX;
        case Parameter::CupX:
            return holder.cupX;
        case Parameter::WearX:
            return holder.wearX;
        case Parameter::HeadY:
            return holder.headY;
        case Parameter::CupY:
            return holder.cupY;
        case Parameter::WearY:
            return holder.wearY;
        case Parameter::Inclination:
            return holder.inclination;
        case Parameter::Anteversion:
            return holder.anteversion;
    }
    return holder.headX;
}

}  // namespace oskaplot
