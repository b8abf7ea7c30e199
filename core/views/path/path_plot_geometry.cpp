/*
 * Turns an evaluation into the flags, ranges, lines and symbols of the path plot. pathPlotContent
 * drives the rest: it merges the flags, squares the designed ranges to the picture and stops there
 * if they have no usable extent; grid, cup symbols and paths are built only after that.
 * Radiographs are numbered from 1 while vectors of positions start at 0, so code joining the two
 * shifts by one. Nothing is kept between calls.
 */
#include "core/views/path/path_plot_geometry.h"

#include <algorithm>
#include <cmath>

namespace oskaplot {

namespace {

int16_t eitherSet(int16_t a, int16_t b) {
    return (a != 0 || b != 0) ? 1 : 0;
}

// How many whole numbers +-1, +-2, ... (by sign) lie within [low, high]; 0 for an unusable range.
double wholeMillimetreCount(double low, double high, int sign) {
    // Starting at 1 or -1 at the nearest keeps 0 out. For -2.5 to 3.2 the positive side runs from
    // 1 to 3, three lines, and the negative side from -1 to -2, two lines.
    const double first =
        sign > 0 ? std::max(1.0, std::ceil(low)) : std::min(-1.0, std::floor(high));
    const double last = sign > 0 ? std::floor(high) : std::ceil(low);
    const double count = sign > 0 ? last - first + 1 : first - last + 1;
    // A range wholly on the other side of 0 gives a negative count, and NaN fails the comparison
    // too, so both end as 0.
    return count > 0 ? count : 0;
}

// Those whole numbers from +-1 outwards.
std::vector<double> wholeMillimetres(double low, double high, int sign) {
    const double first =
        sign > 0 ? std::max(1.0, std::ceil(low)) : std::min(-1.0, std::floor(high));
    // gridLines checks the counts against kMaxGridLines before it gets here, which keeps this
    // conversion within the range of int.
    const auto count = static_cast<int>(wholeMillimetreCount(low, high, sign));
    std::vector<double> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) lines.push_back(first + sign * k);
    return lines;
}

std::vector<double> bothSides(double low, double high, int firstSign) {
    std::vector<double> lines = wholeMillimetres(low, high, firstSign);
    const std::vector<double> other = wholeMillimetres(low, high, -firstSign);
    lines.insert(lines.end(), other.begin(), other.end());
    return lines;
}

std::vector<PlotPoint> positionsOf(const Evaluation& data,
                                   PlotPoint (*position)(const Evaluation&, int)) {
    std::vector<PlotPoint> points;
    for (int i = 1; i <= data.file.radiographCount; ++i) points.push_back(position(data, i));
    return points;
}

// Radiograph 1 itself lands on (0, 0). With X values 4.2 at radiograph 1 and 5.0 at i, the result
// is 0.8, or -0.8 when the side is mirrored.
PlotPoint relativePosition(const Evaluation& data, const SeriesAnalysis& x, const SeriesAnalysis& y,
                           int i) {
    PlotPoint p{x.value[i] - x.value[1], y.value[i] - y.value[1]};
    if (mirrorsLateral(data.file.sideOfProsthesis)) p.x = -p.x;
    return p;
}

}  // namespace

PathFlags pathFlags(const Evaluation& data) {
    PathFlags flags;
    // Slots start at 1 and those past the radiograph count keep their initial 0. The count must
    // not exceed 31, the last slot of the arrays.
    for (int i = 1; i <= data.file.radiographCount; ++i) {
        flags.headDisconnected[i] =
            eitherSet(data.analysis.headX.disconnected[i], data.analysis.headY.disconnected[i]);
        flags.cupDisconnected[i] =
            eitherSet(data.analysis.cupX.disconnected[i], data.analysis.cupY.disconnected[i]);
        flags.cupExcluded[i] =
            eitherSet(data.analysis.cupX.excluded[i], data.analysis.cupY.excluded[i]);
    }
    return flags;
}

PathPlotRanges pathRanges(const Settings& s) {
    // The new origin shifts the window the opposite way: with newOriginX 0.5 and inverseScale 2
    // the edges are -7 and 5. The width is six times the inverse scale, so an inverse scale of 0
    // leaves nothing drawable.
    return {(-3.0f - s.newOriginX) * s.inverseScale, (3.0f - s.newOriginX) * s.inverseScale,
            (-3.0f - s.newOriginY) * s.inverseScale, (3.0f - s.newOriginY) * s.inverseScale};
}

bool hasDrawableExtent(const PathPlotRanges& r) {
    const float width = r.right - r.left;
    const float height = r.bottom - r.top;
    // Testing the differences rather than the edges also catches a width that overflows. A
    // negative width passes, since reversed ranges can still be mapped.
    return std::isfinite(width) && std::isfinite(height) && width != 0 && height != 0;
}

PathPlotRanges squareRanges(const PathPlotRanges& r, PlotArea area) {
    const bool usableArea = area.width > 0 && area.height > 0 && std::isfinite(area.width) &&
                            std::isfinite(area.height);
    if (!usableArea || !hasDrawableExtent(r)) return r;
    const double width = static_cast<double>(r.right) - r.left;
    const double height = static_cast<double>(r.top) - r.bottom;
    const double acrossPerPixel = std::abs(width) / area.width;
    const double downPerPixel = std::abs(height) / area.height;
    // Ranges that already fit (within single precision) keep their exact edges.
    if (std::abs(acrossPerPixel - downPerPixel) <= 1e-6 * std::max(acrossPerPixel, downPerPixel))
        return r;
    // The direction with more millimetres per pixel sets the scale and the other is widened, so
    // nothing is cropped. Ranges of -3 to 3 both ways on 200 x 100 pixels need 0.03 across and
    // 0.06 down; across becomes -6 to 6.
    const double perPixel = std::max(acrossPerPixel, downPerPixel);
    PathPlotRanges squared = r;
    if (acrossPerPixel < perPixel) {
        const double centre = (static_cast<double>(r.left) + r.right) / 2;
        // The half width takes the sign of the original width, so left stays greater than right in
        // a reversed range.
        const double half = std::copysign(perPixel * area.width / 2, width);
        squared.left = static_cast<float>(centre - half);
        squared.right = static_cast<float>(centre + half);
    } else {
        const double centre = (static_cast<double>(r.bottom) + r.top) / 2;
        const double half = std::copysign(perPixel * area.height / 2, height);
        squared.bottom = static_cast<float>(centre - half);
        squared.top = static_cast<float>(centre + half);
    }
    return squared;
}

GridLines gridLines(const PathPlotRanges& r) {
    // A range given the wrong way round still spans the same lines.
    const double xLow = std::min(r.left, r.right), xHigh = std::max(r.left, r.right);
    const double yLow = std::min(r.bottom, r.top), yHigh = std::max(r.bottom, r.top);
    const double vertical =
        wholeMillimetreCount(xLow, xHigh, 1) + wholeMillimetreCount(xLow, xHigh, -1);
    const double horizontal =
        wholeMillimetreCount(yLow, yHigh, 1) + wholeMillimetreCount(yLow, yHigh, -1);
    // Part of a grid would be a picture of the cap, not of the data: all lines or none.
    if (vertical > kMaxGridLines || horizontal > kMaxGridLines) return {};
    return {bothSides(xLow, xHigh, 1), bothSides(yLow, yHigh, -1)};
}

float originMarkerRadius(const PathPlotRanges& r) {
    // For a height of 6 mm the radius is 0.03 mm, which makes the marker's diameter a hundredth of
    // the height.
    return (r.top - r.bottom) / 200.0f;
}

bool mirrorsLateral(const std::string& sideOfProsthesis) {
    // Only this exact text mirrors X; any other side text leaves the positions as measured.
    return sideOfProsthesis == "right";
}

PlotPoint headPlotPosition(const Evaluation& data, int radiograph) {
    return relativePosition(data, data.analysis.headX, data.analysis.headY, radiograph);
}

PlotPoint cupPlotPosition(const Evaluation& data, int radiograph) {
    return relativePosition(data, data.analysis.cupX, data.analysis.cupY, radiograph);
}

std::vector<PlotSegment> pathSegments(const std::vector<PlotPoint>& positions,
                                      const PathFlagArray& disconnected) {
    std::vector<PlotSegment> segments;
    // The flag of a segment's first radiograph decides: with four positions and only slot 2 set,
    // 1-2 and 3-4 remain and 2-3 is cut. Comparing k + 1 with the size, instead of k with the size
    // less one, keeps an empty list from wrapping round.
    for (std::size_t k = 0; k + 1 < positions.size() && k + 1 < disconnected.size(); ++k)
        if (disconnected[k + 1] == 0) segments.push_back({positions[k], positions[k + 1]});
    return segments;
}

std::vector<CupSymbolPlace> cupSymbolPlaces(const Evaluation& data, const PathFlags& flags) {
    std::vector<CupSymbolPlace> places;
    for (int i = 1; i <= data.file.radiographCount; ++i) {
        // Skipped radiographs leave no gap in the list, so an entry's index does not give its
        // radiograph; each place carries the number itself.
        if (flags.cupExcluded[i] != 0 || data.noCupSymbol[i] != 0) continue;
        const PlotPoint centre = cupPlotPosition(data, i);
        const float inclination = data.analysis.inclination.value[i];
        const float anteversion = data.analysis.anteversion.value[i];
        places.push_back({i, centre, inclination, anteversion,
                          cupSymbol(inclination, anteversion, centre, cupSymbolScale(data))});
    }
    return places;
}

PathPlotContent pathPlotContent(const Evaluation& data, PlotArea area) {
    PathPlotContent content;
    content.flags = pathFlags(data);
    const PathPlotRanges designed = pathRanges(data.settings);
    content.ranges = squareRanges(designed, area);
    // Tested after squaring, so the answer holds for the ranges that are really drawn with. When
    // it fails, only the flags and ranges are filled in.
    content.drawable = hasDrawableExtent(content.ranges);
    if (!content.drawable) return content;
    content.grid = gridLines(content.ranges);
    // Taken from the designed ranges, because the squared height grows with a tall picture and
    // would enlarge the marker.
    content.originRadius = originMarkerRadius(designed);
    if (data.settings.cupSymbols) content.cupSymbols = cupSymbolPlaces(data, content.flags);
    content.cupPathShown = data.settings.cupPath;
    content.headPathShown = data.settings.headPath;
    if (content.cupPathShown)
        content.cupPath =
            pathSegments(positionsOf(data, cupPlotPosition), content.flags.cupDisconnected);
    if (content.headPathShown)
        content.headPath =
            pathSegments(positionsOf(data, headPlotPosition), content.flags.headDisconnected);
    return content;
}

}  // namespace oskaplot
