/*
 * Drives a clock label by working out the elapsed seconds afresh from UTC time on each tick, so
 * late ticks never add up to drift.
 */
#include "screens/kit/Reloj.h"

namespace kit {

engine::TimerId relojEnVivo(const engine::Handle<engine::Text>& etiqueta, std::int64_t inicio_utc,
                            std::function<std::string(std::int64_t transcurrido)> texto) {
    return engine::timerAfter(
        engine::Handle<engine::DisplayObject>(etiqueta), periodo_reloj_ms,
        [etiqueta, inicio_utc, texto = std::move(texto)](int) {
            // Before inicio_utc the seconds passed to texto are negative.
            etiqueta->text = texto(engine::utcNowMs() / 1000 - inicio_utc);
        },
        0);
}

}  // namespace kit
