/*
 * Compares the two-sided p-value of Fisher's exact test with reference values for a set of 2 x 2
 * tables, then checks that swapping rows or columns leaves it unchanged.
 */
#include "core/statistics/fisher_exact.h"

#include <gtest/gtest.h>

#include "tests/core/statistics/reference/fisher_reference.h"

namespace oskaplot {
namespace {

class FisherExactAgainstR : public testing::TestWithParam<reference::FisherReference> {};

TEST_P(FisherExactAgainstR, TwoSidedPValue) {
    const reference::FisherReference& r = GetParam();
    const double p =
        fisherExactPValue({r.sampleWith, r.sampleWithout, r.referenceWith, r.referenceWithout});
    // The tolerance is relative, so that very small p-values are held to as many digits as large
    // ones.
    EXPECT_NEAR(p, r.pValue, r.pValue * 1e-9);
}

// Exchanging the samples, or what counts as "with", describes the same comparison.
TEST_P(FisherExactAgainstR, SameForTheSwappedRowsAndColumns) {
    const reference::FisherReference& r = GetParam();
    const double p =
        fisherExactPValue({r.sampleWith, r.sampleWithout, r.referenceWith, r.referenceWithout});
    // Tighter than against the reference: the function is compared with itself, and only rounding
    // may differ.
    EXPECT_NEAR(
        fisherExactPValue({r.referenceWith, r.referenceWithout, r.sampleWith, r.sampleWithout}), p,
        p * 1e-12);
    EXPECT_NEAR(
        fisherExactPValue({r.sampleWithout, r.sampleWith, r.referenceWithout, r.referenceWith}), p,
        p * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Tables, FisherExactAgainstR,
                         testing::ValuesIn(reference::kFisherReferences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
