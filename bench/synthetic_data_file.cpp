/*
 * Appends one block of CRLF-ended lines per record to a single string. Contour, ring and wear
 * values shift steadily with the record number, while the angles and grid distances get random
 * scatter from one generator, seeded anew in each call. Zero or fewer records give an empty
 * string.
 */
#include "bench/synthetic_data_file.h"

#include <cstdio>
#include <random>

namespace oskaplot::bench {

namespace {

// Text beyond 159 characters is cut by snprintf; the line end is appended afterwards, so it is
// kept even then.
std::string line(const char* format, auto... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer) + "\r\n";
}

}  // namespace

std::string syntheticDataFile(int records, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> scatter(-1.0, 1.0);
    std::string text;
    for (int n = 1; n <= records; ++n) {
        const int day = 60 * (n - 1);  // 365-day years, months of 30 days are close enough
        // Record 8 has day 420: year 2000 + 1, month 60 / 30 + 1 = 3, day 0 + 1, so 20010301.
        const int date = (2000 + day / 360) * 10000 + (day % 360 / 30 + 1) * 100 + day % 30 + 1;
        const double drift = 0.01 * n;
        text += line("\"Follow-up radiograph no. %d\"", n);
        text += line("\"Bench\",\"Berta\",\"01.01.1950\"");
        text += line("\"Date of x-ray:\",%d", date);
        text += line("\"Side:\",\"R\"");
        text += line("\"Gelenkskontur gefunden\",%.2f,%.2f", 44.0 + drift, 38.0 - drift);
        text += line("\"Kontrastring gefunden\",%.2f,%.2f", 47.0 + 2 * drift, 40.0 + drift);
        text += line("\"Inklination\",%.2f,\"Anteversion\",%.2f", 44 + scatter(random),
                     14 + scatter(random));
        text += line("\"Calibration: ball diameter 28.00 mm\"");
        text += line("\"Distances of the comparability grid (mm):\"");
        text += line("\"Y1\",%.2f,\"Y2\",%.2f,\"Y3\",%.2f", 12 + scatter(random),
                     25 + scatter(random), 36 + scatter(random));
        text += line("\"X1\",%.2f,\"X2\",%.2f,\"X3\",%.2f", 11 + scatter(random),
                     23 + scatter(random), 34 + scatter(random));
        text += line("\"Polyethylene wear (x, y):\"");
        text += line("3,1,\"W\",\"Abrieb\",%.2f,%.2f,0,\"end\"", drift, 1.5 * drift);
    }
    return text;
}

}  // namespace oskaplot::bench
