#pragma once
// Codes the server cannot even compare: typed in a window they cannot reach it
// (the code fields take digits, a pasted number saturates), but on the command
// line any text can.
#include "execucao.h"

#include <optional>

namespace db {
class Error;
}

namespace cli {

// The rejection the run would give for the code that made `erro` (a text
// that is no number in a numeric list; a warehouse beyond any code the run's
// own check refuses): the first such code in the run's own order, with the
// run's message. Nothing when `erro` came from elsewhere.
std::optional<report::FiltroRejeitado> CodigoRecusado(const report::Filtros& filtros,
                                                      const db::Error& erro);

} // namespace cli
