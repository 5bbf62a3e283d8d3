#pragma once
// ThemeButton: the picture of the button that opens the theme store. It sets its element's picture
// to the first of `themeSprites` when it starts and on every theme change while it is enabled.

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace Shell {

class ThemeButton : public Platform::Behaviour {
public:
    std::vector<std::string> themeSprites;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void UpdateImage();
};

}  // namespace Shell
