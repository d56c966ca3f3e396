/*
 * Keeps the four shared lookup dialogs in globals. createSharedDialogs builds them in one order,
 * and releaseSharedDialogs destroys them in the same order.
 */
#include "shared_dialogs.h"

#include <utility>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace lookup {

namespace {

// std::exchange nulls the global before the delete, so a second release deletes nullptr and does
// nothing.
template <class T> void release(T*& global) {
    delete std::exchange(global, nullptr);
}

} // namespace

void createSharedDialogs(const DatabaseAccessor& database, QWidget* owner) {
    F_PesquisaGlobal = new TF_PesquisaGlobal(owner);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(owner);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(database, owner);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(database, owner);
}

void releaseSharedDialogs() {
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
}

} // namespace lookup
