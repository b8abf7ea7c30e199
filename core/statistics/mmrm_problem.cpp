/*
 * Reduces long-format follow-up values to sufficient statistics once, so that the REML criterion
 * can then be evaluated at many covariances without going back to single values. The constructor
 * groups hips by group and pattern of observed follow-ups, keeps a count, mean and scatter per
 * block, numbers the non-empty cells as fixed effects and derives starting variances. `evaluate`
 * works from these blocks alone and changes no member. Invalid input throws during construction,
 * while a covariance that can't be factorised gives an empty result.
 */
#include "core/statistics/mmrm_problem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

namespace oskaplot {
namespace {

// Bit masks here are `unsigned`, so the highest shift is 29, which fits in 32 bits.
constexpr int kMostFollowUps = 30;  // the patterns of observed follow-ups are bit masks

void checkValue(const MmrmValue& v, int groupCount, int followUpCount) {
    if (v.group < 0 || v.group >= groupCount)
        throw std::invalid_argument("mixed model: group index out of range");
    if (v.followUp < 0 || v.followUp >= followUpCount)
        throw std::invalid_argument("mixed model: follow-up index out of range");
    if (!std::isfinite(v.value)) throw std::invalid_argument("mixed model: value not finite");
}

}  // namespace

// Hips get dense indices in order of first appearance, so their numbers may be negative or have
// gaps. An empty `values` is accepted and leaves no blocks and no fixed effects.
MmrmProblem::MmrmProblem(const std::vector<MmrmValue>& values, int groupCount, int followUpCount)
    : groupCount_(groupCount), followUpCount_(followUpCount) {
    if (groupCount < 1 || followUpCount < 1 || followUpCount > kMostFollowUps)
        throw std::invalid_argument("mixed model: group or follow-up count out of range");
    std::unordered_map<int, int> hipIndex;
    std::vector<int> hipGroup;
    std::vector<std::vector<std::pair<int, double>>> hipValues;
    for (const MmrmValue& v : values) {
        // Must come before the group and follow-up are used, as both later serve as unchecked
        // indices and the follow-up as a shift count.
        checkValue(v, groupCount, followUpCount);
        const auto [it, inserted] = hipIndex.try_emplace(v.hip, static_cast<int>(hipGroup.size()));
        if (inserted) {
            hipGroup.push_back(v.group);
            hipValues.emplace_back();
        } else if (hipGroup[static_cast<std::size_t>(it->second)] != v.group) {
            throw std::invalid_argument("mixed model: a hip in two groups");
        }
        hipValues[static_cast<std::size_t>(it->second)].emplace_back(v.followUp, v.value);
    }
    valueCount_ = static_cast<int>(values.size());
    counts_.hips = static_cast<int>(hipGroup.size());
    counts_.values = valueCount_;
    // The order matters: numbering the cells reads the blocks, and the starting variances read
    // both the blocks and the cell columns.
    addBlocks(std::move(hipValues), hipGroup);
    numberCells();
    computeStartingVariances();
}

void MmrmProblem::addBlocks(std::vector<std::vector<std::pair<int, double>>> hipValues,
                            const std::vector<int>& hipGroup) {
    groupHips_.assign(static_cast<std::size_t>(groupCount_), 0);
    // The ordered map makes the blocks run by group and then by pattern, whatever the order of the
    // input.
    std::map<std::pair<int, unsigned>, std::vector<std::size_t>> hipsByPattern;
    for (std::size_t h = 0; h < hipValues.size(); ++h) {
        auto& series = hipValues[h];
        // Sorting by follow-up puts duplicates next to each other for the check below, and gives
        // hips with one pattern the same follow-up at the same position k.
        std::sort(series.begin(), series.end());
        unsigned pattern = 0;
        for (std::size_t k = 0; k < series.size(); ++k) {
            if (k > 0 && series[k].first == series[k - 1].first)
                throw std::invalid_argument("mixed model: two values of a hip at one follow-up");
            // Follow-ups 0 and 2 give 1 | 4 = 5.
            pattern |= 1u << series[k].first;
        }
        if (series.size() == 1) ++counts_.hipsWithOneValue;
        ++groupHips_[static_cast<std::size_t>(hipGroup[h])];
        hipsByPattern[{hipGroup[h], pattern}].push_back(h);
    }
    for (const auto& [key, hips] : hipsByPattern) {
        MmrmPatternBlock block;
        block.group = key.first;
        // Any hip of the block would do, since all of them share the pattern.
        for (const auto& [followUp, value] : hipValues[hips.front()])
            block.followUps.push_back(followUp);
        const auto m = static_cast<Eigen::Index>(block.followUps.size());
        block.hips = static_cast<int>(hips.size());
        Eigen::MatrixXd y(m, block.hips);
        for (Eigen::Index i = 0; i < block.hips; ++i)
            for (Eigen::Index k = 0; k < m; ++k)
                y(k, i) = hipValues[hips[static_cast<std::size_t>(i)]][static_cast<std::size_t>(k)]
                              .second;
        block.mean = y.rowwise().mean();
        const Eigen::MatrixXd centred = y.colwise() - block.mean;
        // Not divided by the number of hips; a block of one hip has a zero scatter.
        block.scatter = centred * centred.transpose();
        blocks_.push_back(std::move(block));
    }
}

void MmrmProblem::numberCells() {
    const auto cells = static_cast<std::size_t>(groupCount_ * followUpCount_);
    cellValues_.assign(cells, 0);
    cellColumn_.assign(cells, -1);
    identified_.setConstant(followUpCount_, followUpCount_, false);
    for (const MmrmPatternBlock& b : blocks_) {
        for (int j : b.followUps) {
            cellValues_[static_cast<std::size_t>(b.group * followUpCount_ + j)] += b.hips;
            for (int k : b.followUps) identified_(j, k) = true;
        }
    }
    // Columns run group by group, so each group owns one contiguous range. With two groups, three
    // follow-ups and only cell (0, 1) empty, the columns are 0, -1, 1 and 2, 3, 4; the starts are
    // 0 and 2, the sizes 2 and 3.
    for (int g = 0; g < groupCount_; ++g) {
        groupStart_.push_back(fixedEffectCount_);
        for (int t = 0; t < followUpCount_; ++t)
            if (cellValues(g, t) > 0)
                cellColumn_[static_cast<std::size_t>(g * followUpCount_ + t)] = fixedEffectCount_++;
        groupSize_.push_back(fixedEffectCount_ - groupStart_.back());
    }
}

void MmrmProblem::computeStartingVariances() {
    const auto columns = static_cast<std::size_t>(fixedEffectCount_);
    std::vector<double> cellSum(columns, 0), within(columns, 0);
    // A cell can be spread over several blocks, one per pattern, so its mean is the block means
    // weighted by their hips.
    for (const MmrmPatternBlock& b : blocks_)
        for (std::size_t k = 0; k < b.followUps.size(); ++k)
            cellSum[static_cast<std::size_t>(cellColumn(b.group, b.followUps[k]))] +=
                b.hips * b.mean(static_cast<Eigen::Index>(k));
    startingVariances_.setZero(followUpCount_);
    Eigen::VectorXd df = Eigen::VectorXd::Zero(followUpCount_);
    for (const MmrmPatternBlock& b : blocks_) {
        for (std::size_t k = 0; k < b.followUps.size(); ++k) {
            const int t = b.followUps[k];
            const auto kk = static_cast<Eigen::Index>(k);
            const double cellMean =
                cellSum[static_cast<std::size_t>(cellColumn(b.group, t))] / cellValues(b.group, t);
            const double d = b.mean(kk) - cellMean;
            // Sum of squares around the cell mean, split into within and between blocks. Values
            // {1, 3} and {5} in two blocks have cell mean 3: 2 + 2·1 from the first and 0 + 1·4
            // from the second give 8, the same as 4 + 0 + 4.
            startingVariances_(t) += b.scatter(kk, kk) + b.hips * d * d;
        }
    }
    for (int g = 0; g < groupCount_; ++g)
        for (int t = 0; t < followUpCount_; ++t)
            if (cellValues(g, t) > 0) df(t) += cellValues(g, t) - 1;
    const double pooledDf = df.sum();
    const double pooled = pooledDf > 0 ? startingVariances_.sum() / pooledDf : 0;
    for (int t = 0; t < followUpCount_; ++t) {
        const double v = df(t) > 0 ? startingVariances_(t) / df(t) : 0;
        // A follow-up without spread of its own borrows the pooled variance, and 1 if that is zero
        // too, so every starting variance is positive.
        startingVariances_(t) = v > 0 ? v : (pooled > 0 ? pooled : 1);
    }
}

// Generalised least squares from the block statistics. No hip belongs to two groups, so the
// information matrix is block diagonal and each group is solved by itself.
std::optional<MmrmEvaluationDetail> MmrmProblem::evaluate(const Eigen::MatrixXd& covariance) const {
    std::vector<Eigen::MatrixXd> information, inverses;
    std::vector<Eigen::VectorXd> score;
    for (int g = 0; g < groupCount_; ++g) {
        information.push_back(Eigen::MatrixXd::Zero(groupSize_[static_cast<std::size_t>(g)],
                                                    groupSize_[static_cast<std::size_t>(g)]));
        score.push_back(Eigen::VectorXd::Zero(groupSize_[static_cast<std::size_t>(g)]));
    }
    double logDetV = 0;
    for (const MmrmPatternBlock& b : blocks_) {
        const auto m = static_cast<Eigen::Index>(b.followUps.size());
        Eigen::MatrixXd s(m, m);
        // Only pairs of follow-ups seen together on a hip are read, so unidentified elements of
        // `covariance` have no effect on the result.
        for (Eigen::Index j = 0; j < m; ++j)
            for (Eigen::Index k = 0; k < m; ++k)
                s(j, k) = covariance(b.followUps[static_cast<std::size_t>(j)],
                                     b.followUps[static_cast<std::size_t>(k)]);
        const Eigen::LLT<Eigen::MatrixXd> llt(s);
        if (llt.info() != Eigen::Success) return std::nullopt;
        // The log determinant is twice the sum of the logs of the Cholesky diagonal, counted once
        // per hip of the block.
        logDetV += b.hips * 2 * llt.matrixLLT().diagonal().array().log().sum();
        inverses.push_back(llt.solve(Eigen::MatrixXd::Identity(m, m)));
        const Eigen::VectorXd weighted = inverses.back() * b.mean;
        const auto g = static_cast<std::size_t>(b.group);
        for (Eigen::Index j = 0; j < m; ++j) {
            // Position within the group's own matrix; never negative, because a follow-up in a
            // block has a non-empty cell.
            const int pj =
                cellColumn(b.group, b.followUps[static_cast<std::size_t>(j)]) - groupStart_[g];
            score[g](pj) += b.hips * weighted(j);
            for (Eigen::Index k = 0; k < m; ++k)
                information[g](pj, cellColumn(b.group, b.followUps[static_cast<std::size_t>(k)]) -
                                       groupStart_[g]) += b.hips * inverses.back()(j, k);
        }
    }
    MmrmEvaluationDetail detail;
    detail.beta.setZero(fixedEffectCount_);
    detail.fixedCovariance.setZero(fixedEffectCount_, fixedEffectCount_);
    double logDetInformation = 0;
    for (int g = 0; g < groupCount_; ++g) {
        const auto gi = static_cast<std::size_t>(g);
        // A group without values has no columns and adds nothing to the criterion.
        if (groupSize_[gi] == 0) continue;
        const Eigen::LLT<Eigen::MatrixXd> llt(information[gi]);
        if (llt.info() != Eigen::Success) return std::nullopt;
        logDetInformation += 2 * llt.matrixLLT().diagonal().array().log().sum();
        detail.beta.segment(groupStart_[gi], groupSize_[gi]) = llt.solve(score[gi]);
        detail.fixedCovariance.block(groupStart_[gi], groupStart_[gi], groupSize_[gi],
                                     groupSize_[gi]) =
            llt.solve(Eigen::MatrixXd::Identity(groupSize_[gi], groupSize_[gi]));
    }
    double quadratic = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const MmrmPatternBlock& b = blocks_[i];
        Eigen::VectorXd d = b.mean;
        for (std::size_t k = 0; k < b.followUps.size(); ++k)
            d(static_cast<Eigen::Index>(k)) -= detail.beta(cellColumn(b.group, b.followUps[k]));
        // Sum over the block's hips of r'S⁻¹r, without their single residuals: the elementwise
        // product sum is the trace of S⁻¹ times the scatter, and the second term adds the distance
        // of the block mean from the fitted cell means.
        quadratic += inverses[i].cwiseProduct(b.scatter).sum() + b.hips * d.dot(inverses[i] * d);
    }
    // The REML form: the fixed effects are taken off the value count, and the log determinant of
    // their information is added.
    detail.deviance = (valueCount_ - fixedEffectCount_) * std::log(2 * std::numbers::pi) + logDetV +
                      logDetInformation + quadratic;
    return detail;
}

}  // namespace oskaplot
