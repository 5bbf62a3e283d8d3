#pragma once
// The pages shown before the tutorial game: what the practice game is, then a turn in four
// steps (draw, meld and lay off, jokers, discard and the score), each with its cards pictured.

#include "platform/scene/element.h"
#include "shell/intro_dialog.h"

namespace Shell {

inline constexpr int kTutorialPageCount = 5;

// The introduction over the whole window, opened by `opener`.
IntroDialog& OpenTutorialIntroduction(Platform::Element& opener);

}  // namespace Shell
