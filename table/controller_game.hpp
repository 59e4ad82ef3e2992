#pragma once
// The table room's controller: the per-visit reset and the theme's look on
// room start, the back key, and every text and rule of the table.
#include "core/game_object.hpp"

namespace keno {

class ControllerGame final : public ScreenController {
public:
    void room_start() override;
    void draw() override;
};

// Table layout shared with the tests.
namespace table_layout {
inline constexpr double kBarLabelY = 558, kBarFigureY = 553;
inline constexpr double kBetLabelX = 300, kBetFigureX = 420;
inline constexpr double kPaidLabelX = 440, kPaidFigureX = 570;
inline constexpr double kCreditLabelX = 590, kCreditFigureX = 800, kCreditUnitY = 580;
inline constexpr double kLeftLabelX = 15, kLeftFigureX = 185;
// MARKED and HIT sit below the spot where Nightmoor's ghost floats (40, 440).
inline constexpr double kMarkedY = 516, kHitY = 546;
inline constexpr double kPayX = 18, kPayRightX = 176, kPayHeaderY = 102, kPayFirstLineY = 132, kPayPitch = 25;
// The pay board's box (placed in game/game_def.cpp).
inline constexpr double kPayBoxX = 7, kPayBoxWidth = 176;
inline constexpr double kBonusY = 358, kDenomY = 397, kLeftCentreX = 95;
inline constexpr double kPromptX = 615, kPromptY = 305;
}  // namespace table_layout

}  // namespace keno
