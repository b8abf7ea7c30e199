/*
 * Places a value in millimetres in one of three ordered zones, and an interval in the run of zones
 * from its lower end to its upper end.
 */
#include "core/report/threshold_zones.h"

#include <cmath>

namespace oskaplot {

std::string zoneName(MigrationZone zone) {
    switch (zone) {
        case MigrationZone::Acceptable:
            return "acceptable";
        case MigrationZone::AtRisk:
            return "at risk";
        case MigrationZone::Unacceptable:
            return "unacceptable";
    }
    return {};
}

std::optional<MigrationZone> migrationZone(double millimetres) {
    if (!std::isfinite(millimetres)) return std::nullopt;
    const auto single = static_cast<float>(millimetres);
    if (single <= kAcceptableProximalMigration) return MigrationZone::Acceptable;
    if (single >= kUnacceptableProximalMigration) return MigrationZone::Unacceptable;
    return MigrationZone::AtRisk;
}

std::vector<MigrationZone> zonesOf(const ConfidenceInterval& interval) {
    const std::optional<MigrationZone> lower = migrationZone(interval.lower);
    const std::optional<MigrationZone> upper = migrationZone(interval.upper);
    // One end without a zone empties the whole list, so no partial answer is given.
    if (!lower || !upper) return {};
    std::vector<MigrationZone> zones;
    // Counts through the enumerators, which needs MigrationZone to stay declared in rising order
    // without gaps. From 0.1 to 1.2 mm it yields all three zones, though neither end is at risk.
    for (int z = static_cast<int>(*lower); z <= static_cast<int>(*upper); ++z)
        zones.push_back(static_cast<MigrationZone>(z));
    return zones;
}

}  // namespace oskaplot
