/*
 * Finds a parameter's series in a loaded file, const or not as the file is.
 */
#include "core/data/loaded_file.h"

namespace oskaplot {

MeasuredSeries& LoadedFile::series(Parameter p) {
    return parameterMember(*this, p);
}

const MeasuredSeries& LoadedFile::series(Parameter p) const {
    return parameterMember(*this, p);
}

}  // namespace oskaplot
