/*
 * Holds the one process-wide ad service in a function-local static, empty until one is installed;
 * installing another destroys the previous one.
 */
#include "platform/scene/ad_service.h"

#include <utility>

namespace Platform {
namespace {

std::unique_ptr<AdService>& Installed() {
    static std::unique_ptr<AdService> service;
    return service;
}

}  // namespace

AdService* AdService::Shared() {
    return Installed().get();
}

void AdService::SetShared(std::unique_ptr<AdService> service) {
    Installed() = std::move(service);
}

}  // namespace Platform
