// The checks of a report run and the IN-lists it binds, in the order and with
// the messages the user sees; the single product line the headers name.
#include "base_relatorio.h"
#include "execucao.h"
#include "query.h"

#include <limits>

namespace {

using report::FiltroRejeitado;

class Execucao : public sqltest::BaseRelatorio {
protected:
    // The values of one list, in the order accepted; "-" for none.
    static QString lista(const QList<qint64>& valores) {
        QStringList texto;
        for (qint64 v : valores)
            texto << QString::number(v);
        return valores.isEmpty() ? QStringLiteral("-") : texto.join(QLatin1Char(','));
    }
};

TEST_F(Execucao, AnUnknownWarehouseStopsTheRunFirst) {
    // a code past the column's range is no warehouse either, not a database error
    for (const qint64 codigo : {qint64(9), std::numeric_limits<qint64>::max(),
                                qint64(std::numeric_limits<qint32>::max()) + 1}) {
        SCOPED_TRACE(codigo);
        try {
            report::VerificaAlmoxarifado(*base, codigo);
            ADD_FAILURE() << "accepted";
        } catch (const FiltroRejeitado& e) {
            EXPECT_EQ(e.mensagem(), "Almoxarifado de Custo Inválido!");
            EXPECT_EQ(e.aviso(), FiltroRejeitado::Aviso::Atencao);
        }
    }
    EXPECT_NO_THROW(report::VerificaAlmoxarifado(*base, 1));
}

TEST_F(Execucao, ThePeriod) {
    struct Caso {
        const char* inicial;
        const char* final;
        const char* mensagem; // nullptr: accepted
    };
    const Caso casos[] = {
        {"  /  /    ", "31/03/2026", "É necessário informar um período válido!"},
        {"01/03/2026", "", "É necessário informar um período válido!"},
        {"31/03/2026", "01/03/2026", "Data Inicial não pode ser maior que Data Final!"},
        {"32/03/2026", "31/03/2026", "Período não informado corretamente!"},
        {"01/03/2026", "31/3/26", "Período não informado corretamente!"},
        {"15/03/2026", "15/03/2026", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " a " + c.final);
        try {
            const report::Periodo p = report::VerificaPeriodo(c.inicial, c.final);
            EXPECT_EQ(c.mensagem, nullptr);
            EXPECT_EQ(p.inicial, QDate(2026, 3, 15));
            EXPECT_EQ(p.final, QDate(2026, 3, 15));
        } catch (const FiltroRejeitado& e) {
            ASSERT_NE(c.mensagem, nullptr) << e.mensagem().toStdString();
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.aviso(), FiltroRejeitado::Aviso::Informacao);
        }
    }
}

// The whole preparation meets its checks in the user's order.
TEST_F(Execucao, PreparationChecksTheWarehouseThenThePeriodThenTheLists) {
    report::Filtros f;
    f.almoxarifado = 1;
    f.empresas = {"1"};
    const report::ContextoExecucao c =
        report::PreparaExecucao(*base, f, "01/03/2026", "31/03/2026");
    EXPECT_EQ(c.base, base.get());
    EXPECT_EQ(c.periodo.inicial, QDate(2026, 3, 1));
    EXPECT_EQ(c.listas.Empresa, 1);
    EXPECT_EQ(lista(c.listas.empresas), "1");

    struct Caso {
        qint64 almoxarifado;
        const char* inicial;
        const char* mensagem;
    };
    const Caso casos[] = {
        {9, "", "Almoxarifado de Custo Inválido!"},
        {1, "", "É necessário informar um período válido!"},
    };
    f.empresas = {"9"};
    for (const Caso& caso : casos) {
        f.almoxarifado = caso.almoxarifado;
        try {
            report::PreparaExecucao(*base, f, caso.inicial, "31/03/2026");
            ADD_FAILURE() << "accepted";
        } catch (const FiltroRejeitado& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(caso.mensagem));
        }
    }
}

// A run writes nothing: in a host transaction that may not write, the lists
// are checked and a report over them opens all the same.
TEST_F(Execucao, ARunWithListsWritesNothing) {
    item();
    item({{"codigo_empresa", "2"}, {"razao_social_empresa", "'Empresa Dois'"}});
    exec("set transaction read only");
    sqltest::Execucao e;
    e.filtros.empresas = {"2"};
    e.filtros.categoriasSaida = {"1"};
    e.filtros.linhas = {"L1"};
    const sqltest::Resultado r = abre(report::Consulta::Q_Relatorio, e);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["EMPRESA"], " 02 - Empresa Dois");
}

// A host's search_path that puts a schema redefining round before pg_catalog:
// the run is refused with the schema named rather than printing wrong figures,
// and the host's setting stays as it was.
TEST_F(Execucao, ShadowedBuiltInsRefuseTheRun) {
    exec("create schema sombra; "
         "create function sombra.round(numeric, integer) returns numeric "
         "language sql as 'select 0::numeric'");
    struct Caso {
        const char* caminho;
        bool recusa;
    };
    const Caso casos[] = {
        {"sombra, pg_catalog, public", true},
        {"sombra, public", false}, // pg_catalog not named: searched first
        {"public, pg_catalog, sombra", false},
        {"\"$user\", public, sombra", false},
    };
    report::Filtros f;
    f.almoxarifado = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho);
        exec(QStringLiteral("set local search_path = %1").arg(QString::fromLatin1(c.caminho)));
        try {
            report::PreparaExecucao(*base, f, "01/03/2026", "31/03/2026");
            EXPECT_FALSE(c.recusa) << "accepted";
        } catch (const db::Error& e) {
            EXPECT_TRUE(c.recusa) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("sombra (round)")) << e.message().toStdString();
        }
        db::Query q(*base);
        q.setSql(QStringLiteral("select current_setting('search_path')"));
        q.open();
        EXPECT_EQ(q.field(0).asString(), QString::fromLatin1(c.caminho));
    }
}

TEST_F(Execucao, MemosBecomeListsFlagsAndCaptions) {
    report::Filtros f;
    f.empresas = {"", "1", "  ", "2", "1"};
    f.categoriasSaida = {"1"};
    f.categoriasEntrada = {" ", ""};
    f.linhas = {"L2"};
    report::ListasIn l;
    report::MontaListasIn(*base, f, l);
    EXPECT_EQ(l.Empresa, 1);
    EXPECT_EQ(lista(l.empresas), "1,2,1"); // a code typed twice goes in twice
    EXPECT_EQ(l.EmpresasCabecalho, "1 - 2 - 1");
    EXPECT_EQ(l.CategoriaSaida, 1);
    EXPECT_EQ(lista(l.categoriasSaida), "1");
    EXPECT_EQ(l.CategoriasSaidaCabecalho, "1 - Normal");
    EXPECT_EQ(l.CategoriaEntrada, 0); // blank lines only
    EXPECT_EQ(lista(l.categoriasEntrada), "-");
    EXPECT_EQ(l.CategoriasEntradaCabecalho, "<Todas>");
    EXPECT_EQ(l.Linha, 1);
    EXPECT_EQ(lista(l.linhas), "2"); // the line's sequence, not its code
    EXPECT_EQ(l.LinhasCabecalho, "Linha Dois");
    EXPECT_EQ(l.sequencialLinha, 2);

    f.empresas = {"2"};
    f.linhas = {"L1", "L2"};
    report::MontaListasIn(*base, f, l);
    EXPECT_EQ(lista(l.empresas), "2"); // each run starts its lists anew
    EXPECT_EQ(l.EmpresasCabecalho, "( 02) Empresa Dois");
    EXPECT_EQ(l.LinhasCabecalho, "L1 - L2");
    EXPECT_FALSE(l.sequencialLinha.has_value());

    f.linhas.clear();
    report::MontaListasIn(*base, f, l);
    EXPECT_EQ(l.Linha, 0);
    EXPECT_EQ(l.LinhasCabecalho, "<Todas>");
    EXPECT_EQ(l.sequencialLinha, 0);
}

TEST_F(Execucao, ACodeNotFoundIsQuotedAsTypedAndStopsTheLists) {
    struct Caso {
        void (*preenche)(report::Filtros&);
        const char* mensagem;
        const char* campo;
    };
    const Caso casos[] = {
        {[](report::Filtros& f) {
             f.empresas = {"1", " 9 "};
         },
         "Empresa ( 9 ) não cadastrada!", "dbeEmpresa"},
        {[](report::Filtros& f) { f.categoriasSaida = {"7"}; },
         "Categoria de Saída (7) não cadastrada!", "mmCatSaida"},
        {[](report::Filtros& f) { f.categoriasEntrada = {"7"}; },
         "Categoria de Entrada (7) não cadastrada!", "mmCatEntrada"},
        {[](report::Filtros& f) { f.linhas = {"l1"}; }, "Linha (l1) não cadastrada!", "mmLinha"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        isolado([&] {
            report::Filtros f;
            f.empresas = {"2"};
            c.preenche(f);
            report::ListasIn l;
            try {
                report::MontaListasIn(*base, f, l);
                FAIL() << "accepted";
            } catch (const FiltroRejeitado& e) {
                EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
                EXPECT_EQ(e.campo(), c.campo);
                EXPECT_EQ(e.aviso(), FiltroRejeitado::Aviso::Erro);
            }
        });
    }
    // the lists before the refused one stay filled
    report::Filtros f;
    f.empresas = {"2"};
    f.linhas = {"X"};
    report::ListasIn l;
    EXPECT_THROW(report::MontaListasIn(*base, f, l), FiltroRejeitado);
    EXPECT_EQ(lista(l.empresas), "2");
    EXPECT_EQ(l.Empresa, 1);
}

TEST_F(Execucao, ACompanyTheUserMayNotSeeIsNotFound) {
    exec("delete from orbex.usuario_empresa; "
         "insert into orbex.usuario_empresa values (session_user, 1)");
    report::Filtros f;
    f.empresas = {"2"};
    report::ListasIn l;
    EXPECT_THROW(report::MontaListasIn(*base, f, l), FiltroRejeitado);
}

// The synthetic layouts leave QUEBRA unbound; a query without the single
// product line takes the binding all the same.
TEST_F(Execucao, BindingFollowsWhatTheQueryDeclares) {
    item();
    sqltest::Execucao e;
    e.filtros.tipoRel = report::TipoRelatorio::Sintetico;
    const sqltest::Resultado r = abre(report::Consulta::Q_ResumoProduto, e);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["P_QUEBRA"], "null");
    EXPECT_EQ(r[0]["P_AGRUPAR_FATURAMENTO"], "0");
}

} // namespace
