/*
 * Resets the services in a fixed order; http goes first, so requests are cancelled before the
 * others drop state.
 */
#include "engine/services/Services.h"

#include "engine/services/Ads.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/services/Notifications.h"
#include "engine/services/Push.h"

namespace engine::services {

void reset() {
    http::reset();
    notifications::reset();
    push::reset();
    ads::reset();
    device::reset();
}

}  // namespace engine::services
