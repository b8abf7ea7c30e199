// Fisher's exact test of a 2 x 2 table: are two shares of the same kind equal?
#pragma once

namespace oskaplot {

inline constexpr const char* kShareComparisonTest = "Fisher's exact test (two-sided)";

// Counts of two samples by whether each member has a property: the table
//   sample     | with | without
//   reference  | with | without
struct TwoByTwoTable {
    unsigned sampleWith = 0, sampleWithout = 0;
    unsigned referenceWith = 0, referenceWithout = 0;
};

// The two-sided p of the observed table under equal shares, its margins fixed: the sum of the
// hypergeometric probabilities of every table no more probable than the observed one (within a
// relative 1e-7, so that tables equally probable in exact arithmetic count alike), at most 1.
// 1 for a table with an empty row or column, which admits only itself.
double fisherExactPValue(const TwoByTwoTable& table);

}  // namespace oskaplot
