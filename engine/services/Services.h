#pragma once
// All platform services at once.

namespace engine::services {

// Drops every service's run state: requests (cancelled), the notification schedule as read (the
// file stays and is read again at next use), the push registration, adverts, device state. Tests
// call it before loop::reset, so nothing from the last case reaches the next.
void reset();

}  // namespace engine::services
