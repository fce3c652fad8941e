#include "model/bannerstyles.h"

#include <iterator>

namespace {

constexpr ESpecialParams kNone = ESpecialParams::None, kTime = ESpecialParams::Time,
                         kDirection = ESpecialParams::Direction, kParts = ESpecialParams::DirectionParts,
                         kDirectionTime = ESpecialParams::DirectionTime;

// By style number: Misc1, Misc2, speed; the dialog; the time's words; effects; vertical only.
constexpr CAnimateStyleFacts kFacts[kAnimateStyleCount] = {
    {0, 0, 0, kNone, nullptr, true, false},                             // No Text Displaying
    {0, 0, 25, kNone, nullptr, false, false},                           // Horizontal Scrolling
    {2000, 0, 25, kTime, "Delay of every screen:", false, false},       // Vertical Scrolling
    {0, 0, 20, kNone, nullptr, false, false},                           // Typing
    {0, 0, 15, kNone, nullptr, true, false},                            // Letter Raindroping
    {0, 0, 15, kDirection, nullptr, true, true},                        // Sliping Text with Track
    {0, 0, 0, kNone, nullptr, true, false},                             // Static Text
    {0, 0, 40, kNone, nullptr, true, false},                            // Fade in Text wholly
    {0, 0, 20, kDirection, nullptr, true, false},                       // Fade in Text with Direction
    {2000, 0, 20, kTime, "Showing static text:", true, false},          // Smashing Text,Border Left
    {2000, 0, 50, kTime, "Showing static text:", true, false},          // Smashing whole Text
    {0, 0, 10, kNone, nullptr, true, false},                            // Carving Text from Background
    {2, 1, 5, kParts, nullptr, true, false},                            // Moving two parts form two sides
    {0, 2000, 5, kDirectionTime, nullptr, true, false},                 // Moving Banner
    {2000, 0, 50, kTime, "Text Animating time:", false, false},         // drunk
};
static_assert(std::size(kFacts) == kAnimateStyleCount);

} // namespace

const CAnimateStyleFacts* AnimateStyleFacts(int style)
{
    return style >= 0 && style < kAnimateStyleCount ? &kFacts[style] : nullptr;
}
