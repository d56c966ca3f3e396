#pragma once
// The runner's mail: --mail-to and its companions, the report written to its
// files and sent with its headline figures beside the two earlier periods.
#include "opcoes.h"

namespace db {
class Database;
}

namespace cli {

// The exit status of a mail that was not sent (the files written are kept).
constexpr int kSaidaEmailNaoEnviado = 5;

// The mail's options hang together: addresses in plain form, --smtp a smtp://
// or smtps:// URL, --attach pdf and/or xlsx; none of them without --mail-to
// (--headline alone is allowed). Throws UsoInvalido.
void VerificaEnvio(const Opcoes& o);

QString TextoDeUsoEnvio();

// Whether the options ask for the mail or the headline rather than a plain file.
bool PedeEnvio(const Opcoes& o);

// Runs the report into its files, states the headline (standard output with
// --headline) and sends the mail with --mail-to. Returns the exit status for
// a mail that failed; the report's own errors propagate as GeraRelatorio's.
int ExecutaEnvio(db::Database& base, const Opcoes& o);

} // namespace cli
