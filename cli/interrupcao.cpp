#include "interrupcao.h"

#include <atomic>
#include <csignal>

namespace cli {
namespace {

// A signal handler reaches nothing else: the key of the one session the runner has.
std::atomic<const db::CancelKey*> chaveAtual{nullptr};

constexpr int kSinais[] = {SIGTERM, SIGINT};

extern "C" void aoInterromper(int sinal) {
    if (const db::CancelKey* chave = chaveAtual.load())
        chave->send(); // allocates nothing: fit for a signal handler
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

} // namespace

CancelaAoInterromper::CancelaAoInterromper(PGconn* conexao) : chave_(conexao) {
    chaveAtual = &chave_;
    for (const int sinal : kSinais)
        std::signal(sinal, aoInterromper);
}

CancelaAoInterromper::~CancelaAoInterromper() {
    for (const int sinal : kSinais)
        std::signal(sinal, SIG_DFL);
    chaveAtual = nullptr;
}

} // namespace cli
