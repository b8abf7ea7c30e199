// The data of a mixed model for repeated measures reduced to what its REML criterion needs:
// per group and pattern of observed follow-ups, the number of hips, their mean and scatter.
#pragma once

#include <Eigen/Dense>
#include <optional>
#include <vector>

#include "core/statistics/mmrm.h"

namespace oskaplot {

struct MmrmPatternBlock {
    int group = 0;
    std::vector<int> followUps;  // observed, ascending
    int hips = 0;
    Eigen::VectorXd mean;     // of the hips' values at those follow-ups
    Eigen::MatrixXd scatter;  // sum of (y - mean)(y - mean)'
};

// The criterion at one covariance: -2 REML log-likelihood, cell means (fixed effects, group by
// group, follow-up by follow-up among the non-empty cells) and their covariance.
struct MmrmEvaluationDetail {
    double deviance = 0;
    Eigen::VectorXd beta;
    Eigen::MatrixXd fixedCovariance;
};

class MmrmProblem {
public:
    MmrmProblem(const std::vector<MmrmValue>& values, int groupCount, int followUpCount);

    std::optional<MmrmEvaluationDetail> evaluate(const Eigen::MatrixXd& covariance) const;

    int groupCount() const { return groupCount_; }
    int followUpCount() const { return followUpCount_; }
    int valueCount() const { return valueCount_; }
    int fixedEffectCount() const { return fixedEffectCount_; }
    const ModelCounts& counts() const { return counts_; }
    const std::vector<MmrmPatternBlock>& blocks() const { return blocks_; }
    // The column of a cell among the fixed effects, or -1 for an empty cell.
    int cellColumn(int group, int followUp) const {
        return cellColumn_[static_cast<std::size_t>(group * followUpCount_ + followUp)];
    }
    int cellValues(int group, int followUp) const {
        return cellValues_[static_cast<std::size_t>(group * followUpCount_ + followUp)];
    }
    int groupHips(int group) const { return groupHips_[static_cast<std::size_t>(group)]; }
    // Whether some hip was measured at both follow-ups (at j, for j == k).
    bool identified(int j, int k) const { return identified_(j, k); }
    // Identified elements of the covariance, each pair of follow-ups counted once.
    int identifiedElements() const {
        return static_cast<int>((identified_.count() + identified_.diagonal().count()) / 2);
    }
    // Per follow-up, the spread of values around their cell means (1 where there is none): the
    // scale of the starting covariance.
    const Eigen::VectorXd& startingVariances() const { return startingVariances_; }

private:
    void addBlocks(std::vector<std::vector<std::pair<int, double>>> hipValues,
                   const std::vector<int>& hipGroup);
    void numberCells();
    void computeStartingVariances();

    int groupCount_, followUpCount_;
    int valueCount_ = 0, fixedEffectCount_ = 0;
    ModelCounts counts_;
    std::vector<MmrmPatternBlock> blocks_;
    std::vector<int> cellColumn_, cellValues_, groupHips_, groupStart_, groupSize_;
    Eigen::Matrix<bool, Eigen::Dynamic, Eigen::Dynamic> identified_;
    Eigen::VectorXd startingVariances_;
};

}  // namespace oskaplot
