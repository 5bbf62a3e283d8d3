#pragma once
// OnboardingService: the decision whether a new player is shown the first-time tutorial screen.
// Phone builds ask a remote decision service; this product decides locally: yes, unless told
// otherwise (SetAnswer). A real service can be installed in its place.
//
// ShouldShowTutorial answers at once and records that the question was asked (WasAsked).
// Main thread only.

#include <memory>

namespace Platform {

class OnboardingService {
public:
    virtual ~OnboardingService() = default;

    virtual bool ShouldShowTutorial() = 0;
    virtual bool WasAsked() const = 0;

    // The installed service: the local one until another is installed.
    static OnboardingService& Shared();
    static void SetShared(std::unique_ptr<OnboardingService> service);
};

// The local decision.
class LocalOnboardingService : public OnboardingService {
public:
    bool ShouldShowTutorial() override {
        asked = true;
        return answer;
    }
    bool WasAsked() const override { return asked; }
    void SetAnswer(bool value) { answer = value; }

private:
    bool answer = true;
    bool asked = false;
};

}  // namespace Platform
