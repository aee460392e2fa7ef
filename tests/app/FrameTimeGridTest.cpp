// Frame times on the grid: jitter around a display rate becomes runs of one value, and the time does not drift.
#include "app/FrameTimeGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace deepshaft
{
namespace
{
TEST(FrameTimeGrid, JitteredRatesBecomeOneValueAndKeepTheirTime)
{
    for (const double hz : {60.0, 120.0, 144.0, 30.0})
    {
        SCOPED_TRACE(hz);
        FrameTimeGrid grid;
        std::mt19937 random(5);
        std::normal_distribution<double> jitter(0.0, 0.0002);
        // A display's frames come at a steady cadence; what jitters is when each one is timed, so a late frame is
        // followed by a short one.
        double real = 0.0, game = 0.0, lateness = 0.0;
        int changes = 0;
        float last = 0.0f;
        for (int i = 0; i < 3600; ++i)
        {
            const double nextLateness = jitter(random);
            const double dt = 1.0 / hz + nextLateness - lateness;
            lateness = nextLateness;
            const float q = grid.next(dt);
            real += dt;
            game += static_cast<double>(q);
            changes += q != last ? 1 : 0;
            last = q;
            // Every value sits on the grid exactly.
            const double steps = std::round(static_cast<double>(q) * FrameTimeGrid::kStepsPerSecond);
            EXPECT_EQ(q, static_cast<float>(steps) / static_cast<float>(FrameTimeGrid::kStepsPerSecond));
        }
        EXPECT_NEAR(game, real, 0.5 / FrameTimeGrid::kStepsPerSecond + 1e-9);
        // 60 Hz sits on the grid (16 steps); the others alternate between two neighbours at most.
        if (hz == 60.0 || hz == 120.0 || hz == 30.0)
        {
            EXPECT_LT(changes, 400);
        }
    }
}

TEST(FrameTimeGrid, StallsAndNonsenseDoNotCarryOn)
{
    EXPECT_GT(FrameTimeGrid().next(-1.0), 0.0f);
    EXPECT_GT(FrameTimeGrid().next(std::nan("")), 0.0f);
    FrameTimeGrid grid;
    EXPECT_FLOAT_EQ(grid.next(5.0), 5.0f);
    EXPECT_FLOAT_EQ(grid.next(1.0 / 60.0), 1.0f / 60.0f);
}
} // namespace
} // namespace deepshaft
