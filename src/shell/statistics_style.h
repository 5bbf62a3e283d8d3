/*
 * Gives the statistics screens one set of constants to draw from: colours with channels from 0 to
 * 1, then text styles built on them. The colours stand first because the styles name them. Being
 * inline, each constant is one object however many files include it.
 */
#pragma once
// The statistics dialog's look: light figures on dark cards, records in gold.

#include "effects/screen_helpers.h"
#include "platform/scene/geometry.h"
#include "platform/scene/text.h"

namespace Shell {

inline constexpr Platform::Color kRecordTint{1, 0.8f, 0.35f, 1};
inline constexpr Platform::Color kRecordInk{0.3f, 0.18f, 0.02f, 1};
inline constexpr Platform::Color kHeadingGold{1, 0.84f, 0.45f, 1};
inline constexpr Platform::Color kSoftWhite{1, 1, 1, 0.8f};

// Fields left out, like the colour here, keep TextStyle's defaults; those given must stand in the
// order TextStyle declares them.
inline const Effects::TextStyle kCardTitle{
    .size = 46, .font = Platform::FontStyle::Bold, .wrap = false};
inline const Effects::TextStyle kColumnHeading{
    .size = 30, .color = kHeadingGold, .font = Platform::FontStyle::Bold, .wrap = false};
// Aligned left where kStatFigure is aligned right, so both can share one row's width.
inline const Effects::TextStyle kStatCaption{.size = 32,
                                             .color = kSoftWhite,
                                             .alignment = Platform::TextAlignment::MiddleLeft,
                                             .wrap = false};
inline const Effects::TextStyle kStatFigure{.size = 42,
                                            .font = Platform::FontStyle::Bold,
                                            .alignment = Platform::TextAlignment::MiddleRight,
                                            .wrap = false};
inline const Effects::TextStyle kRecordCaption{.size = 28, .color = kRecordInk, .wrap = false};
inline const Effects::TextStyle kRecordFigure{
    .size = 64, .color = kRecordInk, .font = Platform::FontStyle::Bold, .wrap = false};

}  // namespace Shell
