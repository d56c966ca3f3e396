#pragma once
// A throwaway database with the host's master rows, the shared data module
// bound to it (as DBSync leaves the library) and helpers that insert the
// invoiced items a case is about and run a report query as the report run
// does. Each test runs inside a transaction that is rolled back.
#include "abre_consulta.h"
#include "consultas.h"
#include "database.h"
#include "filtros.h"
#include "test_database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable failures for the values the tests compare.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace sqltest {

using Colunas = std::vector<std::pair<const char*, QString>>;
using Esperado = std::vector<std::pair<const char*, const char*>>;

// One row of a result: numbers as decimal text without trailing zeros, dates
// "yyyy-MM-dd HH:mm:ss", null as "null".
class Linha {
public:
    QString operator[](const char* coluna) const;
    // The column rounded to as many decimals as `esperado` shows, for values
    // the SQL leaves unrounded; "null" stays "null".
    QString como(const char* coluna, const QString& esperado) const;
    QHash<QString, QString> valores;
};
using Resultado = std::vector<Linha>;

// What a run opens a query with: the panel and the period (March 2026 unless
// changed); the memos are written into the IN-lists before the query opens.
struct Execucao {
    Execucao();
    report::Filtros filtros;
    QDate inicial{2026, 3, 1};
    QDate final{2026, 3, 31};
};

using Muda = std::function<void(Execucao&)>;

// A case of a table whose query gives one row: what to prepare, the item's
// columns, the run's changes and the columns expected.
struct Caso {
    const char* nome;
    std::function<void()> prepara;
    Colunas item;
    Muda muda;
    Esperado esperado;
};

class BaseRelatorio : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static void exec(const QString& sql);
    // Runs one case of a table inside a savepoint, so the cases stay apart.
    static void isolado(const std::function<void()>& caso);
    static void confere(const Linha& linha, const Esperado& esperado);
    // Column by column, one value per row; a number is compared at the
    // decimals the expected value shows (Linha::como).
    static void confereColunas(const Resultado& resultado,
                               const std::vector<std::pair<const char*, QStringList>>& colunas);
    // Each case apart: prepares, inserts its item with `insere`, opens the query
    // and checks its single row.
    void confereCasos(report::Consulta consulta, const std::vector<Caso>& casos,
                      const std::function<qint64(const Colunas&)>& insere);

    // An invoiced item: the defaults (company 1, product "10" sold by the unit,
    // 10 units, 25 kg, goods 100, item freight 2, state "MS", client 10, agent
    // 5, billed 10/03/2026 10:00, CFOP 5102, line 1) with the columns given as
    // SQL literals. "cfop" sets the fiscal item's CFOP, "null" for a null CFOP
    // and "-" for no fiscal item at all. Returns the item's id.
    qint64 item(Colunas colunas = {});
    // A return of 4 units (10 kg) of the default item, billed 20/02/2026 and
    // moved 12/03/2026: gross 100, item freight 2, net 98.
    qint64 devolucao(Colunas colunas = {});
    // A bonus shipment of the default item against order 7, moved 12/03/2026.
    qint64 bonificacao(Colunas colunas = {});
    // A receivable title of an outgoing invoice.
    void titulo(qint64 notaSaida, const QString& emissao, const QString& vencimento);
    void itemPedido(int pedido, int produto, const QString& valorUnitario, const QString& comissao);
    // tabela: "hist_custo_medio_capote" or "hist_custo_medio".
    void custo(const char* tabela, const QString& produto, const QString& data,
               const QString& valor, int empresa = 1);
    void rateio(int romaneio, qint64 itemNota, const QString& valor);

    // Writes the IN-lists as the run does, then opens the query (Q_Total as
    // below); a synthetic query as its own layout's run opens it.
    static Resultado abre(report::Consulta consulta, const Execucao& execucao = {});
    // Q_Total as the analytic summary opens it: totals from Q_Relatorio's last row.
    static Resultado abreTotal(const Execucao& execucao = {});

    static std::unique_ptr<testsupport::TestDatabase> tdb;
    // The connection the run and the queries use, bound to the test database.
    static std::unique_ptr<db::Database> base;

private:
    static Resultado leResultado(const db::Query& q);
    qint64 proximoItem_ = 100;
};

} // namespace sqltest
