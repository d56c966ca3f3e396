// Assembly of the report's statements from report/sql: the directives, and the
// parameter names each assembled query declares (the binding's contract).
#include "consultas.h"
#include "montagem_sql.h"
#include "param_scanner.h"

#include <QHash>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using report::MontaSql;

// Runs MontaSql over in-memory files. The loader answers each requested name from arquivos and
// throws std::logic_error for an unknown one, so including a missing file fails with the same
// exception type as a malformed directive. chaves are the switches that the top-level file's --@if
// lines test.
QString monta(const QHash<QString, QString>& arquivos, const QString& nome,
              const QSet<QString>& chaves = {}) {
    return MontaSql(
        nome,
        [&](const QString& n) {
            if (!arquivos.contains(n))
                throw std::logic_error("missing " + n.toStdString());
            return arquivos.value(n);
        },
        chaves);
}

// Including a fragment with a switch adds that switch to those already on. "q" includes f with x,
// and f includes g with y, so g sees both and yields "g x" and "g y". Run alone with no switches,
// f takes its else branch, and g sees only y. An indented --@include still counts as a directive.
TEST(MontagemSql, SwitchesReachIncludedFragmentsAndNest) {
    const QHash<QString, QString> arquivos{
        {"q", "a\n--@include f x\nz\n"},
        {"f", "--@if x\nX\n--@else\nnot x\n--@endif\n--@if !y\nnot y\n--@endif\n"
              "  --@include g y\n"},
        {"g", "--@if x\ng x\n--@endif\n--@if y\ng y\n--@endif\n"},
        {"aninhado", "--@if a\n--@if b\n1\n--@else\n2\n--@endif\n--@else\n3\n--@endif"},
    };
    EXPECT_EQ(monta(arquivos, "q"), "a\nX\nnot y\ng x\ng y\nz");
    EXPECT_EQ(monta(arquivos, "f"), "not x\nnot y\ng y");

    struct Caso {
        QSet<QString> chaves;
        const char* esperado;
    };
    // An inner --@if is reached only when its outer one holds. With b alone, the outer a is off,
    // so the result is "3", the same as with no switches.
    for (const Caso& c : {Caso{{}, "3"}, Caso{{"a"}, "2"}, Caso{{"a", "b"}, "1"}, Caso{{"b"}, "3"}})
        EXPECT_EQ(monta(arquivos, "aninhado", c.chaves), c.esperado)
            << c.chaves.values().join(",").toStdString();
}

// Each file here must make assembly throw: an unknown directive, a stray --@else or --@endif, an
// --@if never closed, a second --@else, an include of an unknown file, and a file that includes
// itself.
TEST(MontagemSql, MalformedFilesAreFaultsOfTheBuild) {
    const QHash<QString, QString> arquivos{
        {"desconhecida", "--@incluir x"},
        {"else_solto", "a\n--@else"},
        {"endif_solto", "--@endif"},
        {"if_aberto", "--@if a\nb"},
        {"dois_else", "--@if a\n--@else\n--@else\n--@endif"},
        {"sem_arquivo", "--@include nao_existe"},
        {"ciclo", "--@include ciclo"},
    };
    // QHash gives its keys in no fixed order, so each failure message carries the file name.
    for (const QString& nome : arquivos.keys())
        EXPECT_THROW(monta(arquivos, nome), std::logic_error) << nome.toStdString();
}

// What AbreConsulta and the totals binding bind must be what each query
// declares: binding an undeclared name is an error of the access layer.
TEST(MontagemSql, EachQueryDeclaresTheNamesItsBindingGives) {
    // Every query declares these filter names. The LISTA_ names carry arrays of codes rather than
    // single values.
    const QStringList filtros{
        "P_DATA_INICIAL", "P_DATA_FINAL", "CODIGO_ALMOXARIFADO", "CFOP", "SEQUENCIAL_PEDIDO",
        "P_CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_PRODUTO", "UF_CLIENTE", "EMPRESA",
        "CATEGORIA_SAIDA", "CATEGORIA_ENTRADA", "LINHA", "OPCAO_VALOR", "APURAR_ICMS",
        // the codes of each list, bound as arrays
        "LISTA_EMPRESA", "LISTA_CATEGORIA_SAIDA", "LISTA_CATEGORIA_ENTRADA", "LISTA_LINHA"};
    const QStringList venda{"VENDAS", "TRANSFERENCIA", "AGRUPAR_FATURAMENTO", "QUEBRA"};
    const QStringList totais{"CUSTO_TOTAL_GERAL_V",
                             "QUANTIDADE_GERAL_V",
                             "PESO_GERAL_V",
                             "VENDA_BRUTA_GERAL_V",
                             "COMISSAO_GERAL_V",
                             "ICMS_GERAL_V",
                             "STIPI_GERAL_V",
                             "PIS_COFINS_GERAL_V",
                             "DESCONTO_GERAL_V",
                             "DESPESAS_ACESSORIAS_GERAL_V",
                             "TOTAL_VENDA_LIQUIDA_GERAL_V",
                             "FRETE_GERAL_V"};
    struct Caso {
        report::Consulta consulta;
        QStringList nomes;
    };
    // Q_Relatorio and Q_Devolucoes also declare SEQUENCIAL_LINHA. Q_Total takes the sales totals
    // in place of the sales options.
    const Caso casos[] = {
        {report::Consulta::Q_Relatorio, filtros + venda + QStringList{"SEQUENCIAL_LINHA"}},
        {report::Consulta::Q_Devolucoes, filtros + venda + QStringList{"SEQUENCIAL_LINHA"}},
        {report::Consulta::Q_ResumoProduto, filtros + venda},
        {report::Consulta::Q_Total, filtros + totais},
    };
    for (const Caso& c : casos) {
        const QString sql = report::SqlConsulta(c.consulta);
        // No directive may survive assembly in the text sent to the database.
        EXPECT_FALSE(sql.contains(QLatin1String("--@")))
            << report::NomeConsulta(c.consulta).toStdString();
        // Declaration order is not part of the contract, so both lists are sorted before the
        // comparison. A name missing from either side fails the test.
        QStringList declarados = db::scanParameters(sql).names;
        QStringList esperados = c.nomes;
        declarados.sort();
        esperados.sort();
        EXPECT_EQ(declarados, esperados) << report::NomeConsulta(c.consulta).toStdString();
    }
}

} // namespace
