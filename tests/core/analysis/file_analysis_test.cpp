#include "core/analysis/file_analysis.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/analysis/analysis_fixtures.h"

namespace oskaplot {
namespace {

using testing::evaluationWith;

// Four radiographs whose y-lines agree and whose x-lines drift apart: the X parameters find
// partners, the Y parameters and the angles (judged by all six lines) find none.
LoadedFile onlyXComparable() {
    return evaluationWith({{.time = 0, .xLine1 = 40},
                           {.time = 100, .xLine1 = 50},
                           {.time = 200, .xLine1 = 60},
                           {.time = 300, .xLine1 = 70}})
        .file;
}

TEST(FileAnalysis, CountsTheHeadRadiographsWithoutPartnerByTheirOwnDistances) {
    const FileAnalysis analysis = analyseFile(onlyXComparable(), Settings{});
    EXPECT_EQ(analysis.headX.withoutPartnerCount, 0);
    EXPECT_EQ(analysis.headY.withoutPartnerCount, 4);
    EXPECT_EQ(analysis.headX.excluded[2], 0);
    EXPECT_EQ(analysis.headY.excluded[2], 1);
}

TEST(FileAnalysis, JudgesEverySeriesByItsOwnLines) {
    const FileAnalysis analysis = analyseFile(onlyXComparable(), Settings{});
    for (Parameter p : {Parameter::HeadX, Parameter::CupX, Parameter::WearX})
        EXPECT_EQ(analysis.series(p).disconnected[1], 0) << static_cast<int>(p);
    for (Parameter p : {Parameter::HeadY, Parameter::CupY, Parameter::WearY, Parameter::Inclination,
                        Parameter::Anteversion})
        EXPECT_EQ(analysis.series(p).disconnected[1], 1) << static_cast<int>(p);
}

TEST(FileAnalysis, KeepsTheOverlapCountsOfEverySeries) {
    const FileAnalysis analysis =
        analyseFile(evaluationWith({{.time = 0}, {.time = 100}, {.time = 200}, {.time = 300}}).file,
                    Settings{});
    for (Parameter p : kAllParameters)
        EXPECT_EQ(analysis.series(p).spanningPairs[1], 3) << static_cast<int>(p);
}

// Radiographs 1-2 and 3-4 are far apart in time, and the x-lines drift: the X parameters get two
// segments, the Y parameters and the angles, cut at every step, only one.
TEST(FileAnalysis, GivesEverySeriesItsOwnSegmentReferences) {
    const FileAnalysis analysis = analyseFile(evaluationWith({{.time = 0, .xLine1 = 40},
                                                              {.time = 100, .xLine1 = 50},
                                                              {.time = 2000, .xLine1 = 60},
                                                              {.time = 2100, .xLine1 = 70}})
                                                  .file,
                                              Settings{});
    for (Parameter p : {Parameter::HeadX, Parameter::CupX, Parameter::WearX})
        EXPECT_THAT(testing::slots(analysis.series(p).segmentStart, 4),
                    ::testing::ElementsAre(1, 1, 3, 3))
            << static_cast<int>(p);
    for (Parameter p : {Parameter::HeadY, Parameter::CupY, Parameter::WearY, Parameter::Inclination,
                        Parameter::Anteversion})
        EXPECT_THAT(testing::slots(analysis.series(p).segmentStart, 4),
                    ::testing::ElementsAre(1, 1, 1, 1))
            << static_cast<int>(p);
}

}  // namespace
}  // namespace oskaplot
