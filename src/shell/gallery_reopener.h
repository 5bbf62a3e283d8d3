#pragma once
// GalleryReopener: a gallery's dialog that comes back. It opens the dialog when it starts,
// destroys it once it is done and opens it again a moment later, so a gallery can be left
// running and each dialog's entrance and exit looked at again and again.

#include <functional>
#include <utility>

#include "effects/dialog.h"
#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"

namespace Shell {

class GalleryReopener : public Platform::Behaviour {
public:
    static constexpr double kPause = 1.0;

    using Opener = std::function<Effects::Dialog&(Platform::Element& parent)>;
    explicit GalleryReopener(Opener open) : open(std::move(open)) {}

protected:
    void Start() override { Open(); }

private:
    void Open();
    Platform::Routine Again();

    Opener open;
};

}  // namespace Shell
