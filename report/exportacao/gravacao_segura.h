#pragma once
// Files written whole or not at all: the writer fills a temporary file beside
// the chosen name, which takes that name only once it is complete. A failure
// leaves whatever stood under the name untouched and no temporary behind.
#include <QString>
#include <functional>
#include <stdexcept>

namespace report {

// A file that cannot be written; the message is the user's.
class ErroGravacao : public std::runtime_error {
public:
    explicit ErroGravacao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// Calls `escreve` with the temporary file's path, then renames it to
// `destino`. Throws ErroGravacao (a missing folder, no permission, a full
// disk), naming `destino`; `escreve` reports its own failures as
// ErroGravacao or std::runtime_error with the detail.
void GravaPorTemporario(const QString& destino,
                        const std::function<void(const QString& temporario)>& escreve);

} // namespace report
