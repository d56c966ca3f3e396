/*
 * Routes each database helper to its any-connection form in rotinas_banco, on the data module's
 * connection Data_Base(). Most are bare forwards. NomeEmpresa answers "<Todas>" for codes of 0 or
 * less before Data_Base() is reached. LogotipoEmpresa also turns a failure to reach the data
 * module into a null image.
 */
#include "funcoes_banco.h"

#include "datamodule_library.h"
#include "rotinas_banco.h"

QString NomeEmpresa(double empresa) {
    return empresa <= 0 ? QStringLiteral("<Todas>") : NomeEmpresa(Data_Base(), empresa);
}

QImage LogotipoEmpresa() {
    try {
        return LogotipoEmpresa(Data_Base());
    } catch (...) {
        // no data module: the report prints without its logo
        return {};
    }
}

QVariant ConsultaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                       const QString& condicao, const QVariant& chave) {
    return ConsultaValor(Data_Base(), tabela, coluna, colunaChave, condicao, chave);
}

QVariant EmpresaAtual() {
    return EmpresaAtual(Data_Base());
}

QDateTime DataHoraServidor() {
    return DataHoraServidor(Data_Base());
}

void LimpaClausulaIn(int chave) {
    LimpaClausulaIn(Data_Base(), chave);
}

void GravaClausulaIn(int chave, const QVariant& valor) {
    GravaClausulaIn(Data_Base(), chave, valor);
}

QStringList LeParametrosSessao() {
    return LeParametrosSessao(Data_Base());
}
