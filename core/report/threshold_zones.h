// The published limits of a group's mean proximal cup migration at two years, and the zone a
// value lies in: acceptable, at risk or unacceptable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/statistics/sample_statistics.h"

namespace oskaplot {

// Millimetres of proximal migration at 24 months: up to the first acceptable, from the second
// unacceptable, between at risk.
inline constexpr float kAcceptableProximalMigration = 0.2f;
inline constexpr float kUnacceptableProximalMigration = 1.0f;
inline constexpr int kProximalMigrationMonths = 24;

inline constexpr const char* kProximalMigrationReference =
    "Pijls BG, Nieuwenhuijse MJ, Fiocco M, et al. Early proximal migration of cups is associated "
    "with late revision in THA: a systematic review and meta-analysis of 26 RSA studies and 49 "
    "survival studies. Acta Orthop. 2012;83(6):583–591.";

enum class MigrationZone { Acceptable, AtRisk, Unacceptable };

// "acceptable", "at risk", "unacceptable".
std::string zoneName(MigrationZone zone);

// The zone of a proximal migration in millimetres; empty for a value that is not finite. The
// measurements are single precision, so the value is compared at that precision: a mean of
// values of 0.2 mm lies at the limit, not above it.
std::optional<MigrationZone> migrationZone(double millimetres);

// The zones an interval touches, from its lower to its upper end, each once.
std::vector<MigrationZone> zonesOf(const ConfidenceInterval& interval);

}  // namespace oskaplot
