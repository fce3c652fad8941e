#pragma once
// The numbers a design stores for its styles, named once: fills, show
// styles (the transition from the banner before), animation styles, text
// effects, border styles and directions, and one table of what each
// animation style brings with it. Files keep the numbers; a value no entry
// names (read from someone's file) stays what it is.

// How a banner's background is filled (m_PgBKType).
enum EFillType : int {
    kFillImage = 0,
    kFillSolidColor = 1,
    kFillCanvas = 2,
    kFillPinstripe = 3,
    kFillHorizontalGradientToBlack = 4,
    kFillHorizontalGradientToWhite = 5,
    kFillHorizontalGradientFromBlack = 6,
    kFillHorizontalGradientFromWhite = 7,
    kFillVerticalGradientToBlack = 8,
    kFillVerticalGradientToWhite = 9,
    kFillVerticalGradientFromBlack = 10,
    kFillVerticalGradientFromWhite = 11,
    kFillHorizontalShadeFromBlack = 12,
    kFillHorizontalShadeFromWhite = 13,
    kFillHorizontalShadeToBlack = 14,
    kFillHorizontalShadeToWhite = 15,
    kFillVerticalShadeFromBlack = 16,
    kFillVerticalShadeFromWhite = 17,
    kFillVerticalShadeToBlack = 18,
    kFillVerticalShadeToWhite = 19,
};
inline constexpr int kFillTypeCount = 20;

// How a banner replaces the one before it (m_PgConnStyle).
enum EShowStyle : int {
    kShowOverlap = 0,
    kShowOverlapLeftToRight = 1,
    kShowOverlapRightToLeft = 2,
    kShowOverlapTopToBottom = 3,
    kShowOverlapBottomToTop = 4,
    kShowPushLeftToRight = 5,
    kShowPushRightToLeft = 6,
    kShowPushTopToBottom = 7,
    kShowPushBottomToTop = 8,
    kShowOverlapLeftTopToRightBottom = 9,
    kShowOverlapRightBottomToLeftTop = 10,
    kShowOverlapRightTopToLeftBottom = 11,
    kShowOverlapLeftBottomToRightTop = 12,
};
inline constexpr int kShowStyleCount = 13;

// How a banner's text comes on (m_TextAnimateType).
enum EAnimateStyle : int {
    kAnimateNoText = 0,
    kAnimateHorizontalScroll = 1,
    kAnimateVerticalScroll = 2,
    kAnimateTyping = 3,
    kAnimateRaindrop = 4,
    kAnimateSlidingWithTrack = 5,
    kAnimateStatic = 6,
    kAnimateFadeWholly = 7,
    kAnimateFadeWithDirection = 8,
    kAnimateSmashBorderLeft = 9,
    kAnimateSmashWhole = 10,
    kAnimateCarving = 11,
    kAnimateTwoParts = 12,
    kAnimateMovingBanner = 13,
    kAnimateDrunk = 14,
};
inline constexpr int kAnimateStyleCount = 15;

// How a text's letters are drawn (m_SpecialEffect).
enum ETextEffect : int {
    kEffectNormal = 0,
    kEffectOutline = 1,
    kEffectSunken = 2,
    kEffectBulge = 3,
    kEffectShadow = 4,
};

// The applet's border (m_appBorderType).
enum EBorderStyle : int {
    kBorderNone = 0,
    kBorderPlain = 1,
    kBorderBulge = 2,
    kBorderSunken = 3,
    kBorderImage = 4,
};

// The direction of a style that moves one way (m_AnimateMisc1 of the
// styles whose dialog asks for it).
enum EDirection : int {
    kDirectionTopToBottom = 0,
    kDirectionBottomToTop = 1,
    kDirectionLeftToRight = 2,
    kDirectionRightToLeft = 3,
};

// The two parts of style 12 (its m_AnimateMisc2).
enum EPartsStyle : int {
    kPartsEvenAndOddLines = 0,
    kPartsTextAndShadow = 1,
};

// Which dialog "Special Params..." opens for a style, and so what its
// m_AnimateMisc1 and m_AnimateMisc2 mean.
enum class ESpecialParams {
    None,
    Time,           // Misc1: a time in milliseconds
    Direction,      // Misc1: a direction
    DirectionParts, // Misc1: a direction, Misc2: the parts
    DirectionTime,  // Misc1: a direction, Misc2: a time in milliseconds
};

// What an animation style brings with it.
struct CAnimateStyleFacts {
    // What Misc1, Misc2 and the speed become when the style is chosen.
    int misc1;
    int misc2;
    int speed;
    ESpecialParams params;
    // For a time dialog: what the time is.
    const char* timeDescription;
    // Whether the style draws the text with its effect (else plain text).
    bool offersEffects;
    // Whether its direction may only be vertical.
    bool verticalOnly;
};

// The facts of a style; nullptr for a value no style has.
const CAnimateStyleFacts* AnimateStyleFacts(int style);
