#include "core/data/loaded_file.h"

#include <utility>

namespace oskaplot {

MeasuredSeries& LoadedFile::series(Parameter p) {
    return const_cast<MeasuredSeries&>(std::as_const(*this).series(p));
}

const MeasuredSeries& LoadedFile::series(Parameter p) const {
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

}  // namespace oskaplot
