// The mixed models of a study report: per follow-up series the MMRM of the hips' follow-up values
// and the growth model of their radiographs after the baseline, with the report's groups.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/jobs/stop_check.h"
#include "core/report/model_curve.h"
#include "core/report/report_hip.h"
#include "core/statistics/growth_model.h"
#include "core/statistics/mmrm.h"

namespace oskaplot {

struct StudyReport;

// Which models a report fits: none, the MMRM alone, or the MMRM and the growth model.
enum class ModelChoice { None, Mmrm, All };

const char* modelChoiceName(ModelChoice choice);  // "none", "mmrm", "all"
std::optional<ModelChoice> modelChoiceFrom(std::string_view name);

// The series in the order of the models' tables: proximal cup migration first.
inline constexpr std::array<ReportMeasure, 7> kModelSeries = {
    ReportMeasure::CupY,         ReportMeasure::CupX,      ReportMeasure::HeadX,
    ReportMeasure::HeadY,        ReportMeasure::HeadTotal, ReportMeasure::CupTotal,
    ReportMeasure::WearMagnitude};

// Each group adds fixed effects to a dense design (per value, for the growth model): beyond
// this many groups of a study the models are not fitted, and the report says so.
inline constexpr std::size_t kMostModelGroups = 20;

struct SeriesModels {
    ReportMeasure measure{};
    std::optional<MmrmResult> mmrm;           // empty when not asked for
    std::optional<GrowthModelResult> growth;  // empty when not asked for
};

struct StudyModels {
    ModelChoice choice = ModelChoice::None;
    // Why no model was fitted although one was asked for (too many groups); empty otherwise.
    std::optional<std::string> notFitted;
    std::vector<SeriesModels> series;  // in the order of kModelSeries
    bool stopped = false;              // a fit was stopped: no series, not for reporting
};

// The long-format values of one series as the models take them: a hip's index in the report,
// its group's index, and its follow-up values (for the MMRM) or its radiographs after the
// baseline, joined to it and with a comparable partner (for the growth model).
std::vector<MmrmValue> mmrmValues(const StudyReport& report, ReportMeasure measure);
std::vector<GrowthValue> growthValues(const StudyReport& report, ReportMeasure measure);

// `stopped` is asked at every evaluation of a model's criterion: a run stopped meanwhile gets no
// models (and says so).
StudyModels fitStudyModels(const StudyReport& report, ModelChoice choice,
                           const StopCheck& stopped = {});

// Per measure, the growth model's mean curve of each group with its 95 % band, for the figures;
// none where the fit did not converge (its estimates are not for drawing).
std::array<std::vector<GroupModelCurve>, kReportMeasures.size()> modelCurvesOf(
    const StudyModels& models);

}  // namespace oskaplot
