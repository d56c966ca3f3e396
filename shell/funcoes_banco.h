#pragma once
// Database helper routines every window of the library uses, on "Data_Base" (the
// shared data module's connection). What each does is told in rotinas_banco.h,
// where the same routines take any connection. Database errors reach the caller
// as db::Error (LogotipoEmpresa excepted: a null image, also without a data
// module).
#include "rotinas_banco.h"

QString NomeEmpresa(double empresa);
QImage LogotipoEmpresa();
QVariant ConsultaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                       const QString& condicao, const QVariant& chave);
QVariant EmpresaAtual();
QDateTime DataHoraServidor();
void LimpaClausulaIn(int chave);
void GravaClausulaIn(int chave, const QVariant& valor);
QStringList LeParametrosSessao();
