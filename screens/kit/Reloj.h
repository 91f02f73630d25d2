#pragma once
// A label that shows a running match clock.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Runtime.h"

namespace kit {

inline constexpr engine::Millis periodo_reloj_ms = 1000;

// Once a second, the first time one second from now, the label's text becomes
// texto(seconds since inicio_utc). The timer is bound to the label: it stops when the label goes,
// or when the returned id is cancelled.
engine::TimerId relojEnVivo(const engine::Handle<engine::Text>& etiqueta, std::int64_t inicio_utc,
                            std::function<std::string(std::int64_t transcurrido)> texto);

}  // namespace kit
