/*
 * Holds the installed service in a function-local static, filled with the local one on first use;
 * passing null to SetShared puts a fresh local service back.
 */
#include "platform/core/onboarding_service.h"

#include <utility>

namespace Platform {
namespace {

std::unique_ptr<OnboardingService>& Installed() {
    static std::unique_ptr<OnboardingService> service = std::make_unique<LocalOnboardingService>();
    return service;
}

}  // namespace

OnboardingService& OnboardingService::Shared() {
    return *Installed();
}

void OnboardingService::SetShared(std::unique_ptr<OnboardingService> service) {
    Installed() = service ? std::move(service) : std::make_unique<LocalOnboardingService>();
}

}  // namespace Platform
