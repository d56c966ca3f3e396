#include "janela_relatorio.h"

QPointer<TF_Print_Form5> F_RDemonstrativoResultadoVendaNovo;

// Until the statement's own window exists, the report window base stands in for it
// under its name and caption, so loading, binding, opening and closing run end to end.
std::unique_ptr<TF_Print_Form5> CriaJanelaRelatorio(QWidget* owner) {
    auto janela = std::make_unique<TF_Print_Form5>(owner);
    janela->setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaNovo"));
    janela->setWindowTitle(QStringLiteral("Demonstrativo de Resultado de Vendas"));
    return janela;
}
