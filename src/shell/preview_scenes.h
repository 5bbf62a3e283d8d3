#pragma once
// The galleries: scenes for looking at the card views, fans and effects on their own, before and
// beside the table (rummy-table --preview cards|fans|effects loads "Preview/<name>"; the galleries
// of the meld tables and the meld choices are in meld_gallery.h, those of the shell's own screens
// in screen_galleries.h).
//
// - "Preview/cards": every card face (the 52 cards and the jokers of rank 0 to 4) and the backs of
//   the three themes in a grid on the default felt; hovering a card enlarges it.
// - "Preview/fans": fans of every alignment and several sizes (a hand with selected cards and a
//   hover walking along it, opponents' hands, the stock, a discard pile with a visible-card limit,
//   a compacted meld with group markers, a choice with a joker's borrowed face) and a card that
//   keeps flipping. The fans' frames are drawn faintly so compaction can be checked by eye.
// - "Preview/effects": each effect running in its own tile: a dialog popping in and out, a note
//   bumping across, bouncers and movers, faders and a framer, shadows under a moving light, and
//   particle bursts. Its Play button opens a modal dialog (with a level bar) over the gallery,
//   and that dialog can open another on top.
// All are laid out for 1920x1080 canvas units.

namespace Platform {
class SceneManager;
}

namespace Shell {

inline constexpr const char* kPreviewCardsScene = "Preview/cards";
inline constexpr const char* kPreviewFansScene = "Preview/fans";
inline constexpr const char* kPreviewEffectsScene = "Preview/effects";

void RegisterPreviewScenes(Platform::SceneManager& scenes);

}  // namespace Shell
