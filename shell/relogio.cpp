#include "relogio.h"

#include "funcoes_banco.h"

namespace {

LeiturasRelogio padrao() {
    return {[] { return DataHoraServidor(); }, [] { return QDateTime::currentDateTime(); }};
}

LeiturasRelogio& atuais() {
    static LeiturasRelogio leituras = padrao();
    return leituras;
}

// Milliseconds of a wall-clock reading counted from a fixed day, so daylight
// saving and zone offsets never enter the difference.
qint64 msDoRelogio(const QDateTime& dt) {
    return dt.date().toJulianDay() * 86400000LL + dt.time().msecsSinceStartOfDay();
}

} // namespace

const LeiturasRelogio& Relogios() {
    return atuais();
}

void DefineRelogios(LeiturasRelogio leituras) {
    const LeiturasRelogio base = padrao();
    atuais() = {leituras.servidor ? leituras.servidor : base.servidor,
                leituras.estacao ? leituras.estacao : base.estacao};
}

bool RelogiosConferem(const QDateTime& servidor, const QDateTime& estacao) {
    const double dias = double(msDoRelogio(servidor) - msDoRelogio(estacao)) / 86400000.0;
    constexpr double kTolerancia = 0.125;
    return !(dias > kTolerancia || dias < -kTolerancia);
}
