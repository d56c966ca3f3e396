/*
 * Test support for the report SQL suites: one throwaway database per suite, seeded once with
 * master rows, with each test inside a transaction that TearDown rolls back and each table case
 * inside a savepoint. Tests build invoiced items in orbex_ven.v_relacao_faturamento from a table
 * of column defaults plus SQL-literal overrides, then add fiscal items, titles, order items, costs
 * and freight shares. abre writes the IN-lists and opens a report query through the report
 * module's own calls, and leResultado turns the rows into Linha maps keyed by upper-case column
 * name.
 */
#include "base_relatorio.h"

#include "execucao.h"
#include "query.h"

#include <QStringList>

namespace sqltest {

// SetUpTestSuite creates these once per suite, and TearDownTestSuite releases base before tdb, so
// the connection object goes before its database.
std::unique_ptr<testsupport::TestDatabase> BaseRelatorio::tdb;
std::unique_ptr<db::Database> BaseRelatorio::base;

namespace {

// Numbers lose trailing zeros only after a decimal point. For example, "12.500" becomes "12.5",
// "3.000" becomes "3", "100" stays "100", and "-0.000" becomes "-0" and then "0".
QString normaliza(const db::Field& f) {
    if (f.isNull())
        return QStringLiteral("null");
    if (f.isDateTime())
        return f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!f.isNumeric())
        return f.asString();
    QString t = f.asNumericText();
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// The defaults of an invoiced item, in column order.
const std::vector<std::pair<const char*, const char*>>& padraoItem() {
    // The values are SQL literals pasted verbatim into the insert, and this order is the column
    // order item() writes.
    static const std::vector<std::pair<const char*, const char*>> colunas{
        {"codigo_empresa", "1"},
        {"razao_social_empresa", "'Empresa Um'"},
        {"data_faturamento", "'2026-03-10 10:00:00'"},
        {"data_movimento", "null"},
        {"sequencial_produto", "1"},
        {"codigo_produto", "'10'"},
        {"descricao_produto", "'Produto Dez'"},
        {"quantidade_unitaria", "10"},
        {"quantidade_peso", "25"},
        {"codigo_unidade_medida", "'UN'"},
        {"valor_produto_item", "100"},
        {"valor_frete_nota", "0"},
        {"valor_frete", "2"},
        {"sequencial_romaneio", "null"},
        {"uf_cliente", "'MS'"},
        {"comissao", "0"},
        {"valor_custo_icms", "0"},
        {"estado_emissao", "'SP'"},
        {"valor_retencao", "null"},
        {"valor_fundersul", "null"},
        {"valor_icms", "0"},
        {"icms_st", "0"},
        {"valor_ipi", "0"},
        {"valor_pis", "0"},
        {"valor_cofins", "0"},
        {"desconto_item", "0"},
        {"desconto_contratual", "0"},
        {"despesas_acessorias", "0"},
        {"numero_nota_fiscal", "1"},
        {"serie_nota_fiscal", "'1'"},
        {"codigo_cliente", "10"},
        {"nome_fantasia_cliente", "'Dez'"},
        {"razao_social_cliente", "'Cliente Dez'"},
        {"codigo_representante", "5"},
        {"razao_social_representante", "'Agente Cinco'"},
        {"sequencial_pedido", "null"},
        {"operacao_categoria", "'V'"},
        {"categoria_saida", "1"},
        {"categoria_entrada", "null"},
        {"descricao_categoria", "'Venda'"},
        {"situacao_nota", "'N'"},
        {"sequencial_linha", "1"},
        {"quantidade_devolvida", "null"},
        {"peso_devolvido", "null"},
    };
    return colunas;
}

} // namespace

QString Linha::operator[](const char* coluna) const {
    // The name is upper-cased to match the keys leResultado stores. An unknown column records a
    // failure and gives empty text, so the test goes on.
    const QString nome = QString::fromLatin1(coluna).toUpper();
    if (!valores.contains(nome)) {
        ADD_FAILURE() << "no column " << coluna;
        return {};
    }
    return valores.value(nome);
}

QString Linha::como(const char* coluna, const QString& esperado) const {
    const QString v = (*this)[coluna];
    if (v == QLatin1String("null"))
        return v;
    // The expected text sets the number of decimals: "12.30" gives 2, so 12.3456 reads "12.35";
    // "7" gives 0.
    const qsizetype ponto = esperado.indexOf(QLatin1Char('.'));
    const int casas = ponto < 0 ? 0 : int(esperado.size() - ponto - 1);
    return QString::number(v.toDouble(), 'f', casas);
}

Execucao::Execucao() {
    // Warehouse 1 is the only seeded warehouse, "Central".
    filtros.almoxarifado = 1;
}

void BaseRelatorio::SetUpTestSuite() {
    const char* nome = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    // The database is named after the suite, so each suite gets its own.
    tdb = std::make_unique<testsupport::TestDatabase>(QString::fromLatin1(nome));
    base = std::make_unique<db::Database>();
    base->bindHandle(tdb->handle());
    // These rows are inserted before any test's transaction begins, so they survive every
    // rollback.
    exec(R"(
        insert into orbex_fis.empresa (codigo_empresa, razao_social) values
            (1, 'Empresa Um'), (2, 'Empresa Dois');
        insert into orbex_mat.almoxarifado (codigo_almoxarifado, nome) values (1, 'Central');
        insert into orbex_mat.estado values
            ('MS', 'Mato Grosso do Sul'), ('SP', 'São Paulo'), ('EX', 'Exterior');
        insert into orbex_fin.cliente (codigo_cliente, razao_social, nome_fantazia) values
            (10, 'Cliente Dez', 'Dez'), (11, 'Cliente Onze', 'Onze');
        insert into orbex_fin.representante (codigo_representante, razao_social) values
            (5, 'Agente Cinco'), (6, 'Agente Seis');
        insert into orbex_ven.linha values (1, 'L1', 'Linha Um', 'L1'), (2, 'L2', 'Linha Dois', 'L2');
        insert into orbex_ven.produto values
            (1, '10', 'Produto Dez', 1, 'UN'), (2, '20', 'Produto Vinte', 2, 'KG');
        insert into orbex_ven.categoria_pedido values (1, 'Normal'), (2, 'Especial');
        insert into orbex_mat.categoria_nota_entrada values (1, 'Simples'), (2, 'Troca');
    )");
}

void BaseRelatorio::TearDownTestSuite() {
    base.reset();
    tdb.reset();
}

void BaseRelatorio::SetUp() {
    exec(QStringLiteral("begin"));
}

void BaseRelatorio::TearDown() {
    exec(QStringLiteral("rollback"));
}

void BaseRelatorio::exec(const QString& sql) {
    tdb->exec(sql);
}

// An ASSERT failure inside caso only returns from the lambda, so the rollback to the savepoint
// still runs and the next case starts clean.
void BaseRelatorio::isolado(const std::function<void()>& caso) {
    exec(QStringLiteral("savepoint caso"));
    caso();
    exec(QStringLiteral("rollback to savepoint caso"));
}

void BaseRelatorio::confere(const Linha& linha, const Esperado& esperado) {
    for (const auto& [coluna, valor] : esperado)
        EXPECT_EQ(linha[coluna], valor) << coluna;
}

// A failed ASSERT on the row count stops this whole check. An expected value that parses as a
// number is compared through Linha::como; anything else must match exactly.
void BaseRelatorio::confereColunas(
    const Resultado& r, const std::vector<std::pair<const char*, QStringList>>& colunas) {
    for (const auto& [coluna, valores] : colunas) {
        ASSERT_EQ(qsizetype(r.size()), valores.size()) << coluna;
        for (std::size_t i = 0; i < r.size(); ++i) {
            bool numero = false;
            valores[i].toDouble(&numero);
            const QString valor = numero ? r[i].como(coluna, valores[i]) : r[i][coluna];
            EXPECT_EQ(valor, valores[i]) << coluna << " row " << i;
        }
    }
}

void BaseRelatorio::confereCasos(report::Consulta consulta, const std::vector<Caso>& casos,
                                 const std::function<qint64(const Colunas&)>& insere) {
    for (const Caso& c : casos) {
        // SCOPED_TRACE adds the case name to every failure reported inside it.
        SCOPED_TRACE(c.nome);
        isolado([&] {
            if (c.prepara)
                c.prepara();
            insere(c.item);
            // Each case gets a fresh Execucao, with March 2026 and warehouse 1, before its own
            // changes are applied.
            Execucao e;
            if (c.muda)
                c.muda(e);
            const Resultado r = abre(consulta, e);
            ASSERT_EQ(r.size(), 1u);
            confere(r[0], c.esperado);
        });
    }
}

qint64 BaseRelatorio::item(Colunas colunas) {
    // proximoItem_ is a fixture member, so each test's ids start at 101. Both id_item_nota and
    // sequencial_nota_saida default to the id.
    const qint64 id = ++proximoItem_;
    QString cfop = QStringLiteral("5102");
    QStringList nomes{QStringLiteral("id_item_nota"), QStringLiteral("sequencial_nota_saida")};
    QStringList valores{QString::number(id), QString::number(id)};
    for (const auto& [coluna, padrao] : padraoItem()) {
        QString valor = QString::fromLatin1(padrao);
        // The last matching pair wins, so overrides that devolucao and bonificacao append after
        // their own defaults take effect.
        for (const auto& [nome, dado] : colunas)
            if (qstrcmp(nome, coluna) == 0)
                valor = dado;
        nomes << QString::fromLatin1(coluna);
        valores << valor;
    }
    // cfop and sequencial_nota_saida are not item columns and are handled here. Any other name
    // outside the defaults fails the test.
    for (const auto& [nome, dado] : colunas) {
        if (qstrcmp(nome, "cfop") == 0)
            cfop = dado;
        else if (qstrcmp(nome, "sequencial_nota_saida") == 0)
            valores[1] = dado;
        else if (!nomes.contains(QString::fromLatin1(nome)))
            ADD_FAILURE() << "an item has no column " << nome;
    }
    exec(QStringLiteral("insert into orbex_ven.v_relacao_faturamento (%1) values (%2)")
             .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // "-" skips the fiscal item, while "null" is pasted as the literal and gives a null CFOP.
    if (cfop != QLatin1String("-"))
        exec(QStringLiteral("insert into orbex_nfe.item_nota values (%1, %2, %3)")
                 .arg(id)
                 .arg(valores[1], cfop));
    return id;
}

qint64 BaseRelatorio::devolucao(Colunas colunas) {
    Colunas c{{"operacao_categoria", "'D'"},      {"data_faturamento", "'2026-02-20'"},
              {"data_movimento", "'2026-03-12'"}, {"quantidade_devolvida", "4"},
              {"peso_devolvido", "10"},           {"categoria_entrada", "1"}};
    // The caller's columns come after these defaults, so they win in item's last-match loop.
    c.insert(c.end(), colunas.begin(), colunas.end());
    return item(c);
}

qint64 BaseRelatorio::bonificacao(Colunas colunas) {
    Colunas c{{"operacao_categoria", "'B'"},
              {"data_movimento", "'2026-03-12'"},
              {"sequencial_pedido", "7"},
              {"descricao_categoria", "'Bonificação'"}};
    c.insert(c.end(), colunas.begin(), colunas.end());
    return item(c);
}

void BaseRelatorio::titulo(qint64 notaSaida, const QString& emissao, const QString& vencimento) {
    // The counter is shared by every test in the process, so title numbers never repeat even
    // though each test's rows are rolled back.
    static int proximo = 0;
    ++proximo;
    // %1 is replaced in both statements, giving the title and its link the same number.
    exec(QStringLiteral("insert into orbex_fin.titulo_receber values (%1, '%2', '%3', 0);"
                        "insert into orbex_fin.relacionamento_titulo_receber values (%4, %1)")
             .arg(proximo)
             .arg(emissao, vencimento)
             .arg(notaSaida));
}

void BaseRelatorio::itemPedido(int pedido, int produto, const QString& valorUnitario,
                               const QString& comissao) {
    exec(QStringLiteral("insert into orbex_ven.item_pedido values (%1, %2, null, %3, %4)")
             .arg(pedido)
             .arg(produto)
             .arg(valorUnitario, comissao));
}

void BaseRelatorio::custo(const char* tabela, const QString& produto, const QString& data,
                          const QString& valor, int empresa) {
    // The table name and the numeric values are pasted unquoted; only the product and the date are
    // quoted.
    exec(QStringLiteral("insert into orbex_mat.%1 values ('%2', %3, '%4', %5)")
             .arg(QString::fromLatin1(tabela), produto)
             .arg(empresa)
             .arg(data, valor));
}

void BaseRelatorio::rateio(int romaneio, qint64 itemNota, const QString& valor) {
    exec(QStringLiteral("insert into orbex_ven.rateio_frete values (%1, %2, %3)")
             .arg(romaneio)
             .arg(itemNota)
             .arg(valor));
}

// Column names are upper-cased, so lookups through Linha ignore case.
Resultado BaseRelatorio::leResultado(const db::Query& q) {
    Resultado linhas;
    for (int r = 0; r < q.recordCount(); ++r) {
        Linha l;
        for (int c = 0; c < q.fieldCount(); ++c)
            l.valores.insert(q.fieldName(c).toUpper(), normaliza(q.fieldAt(r, c)));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

Resultado BaseRelatorio::abre(report::Consulta consulta, const Execucao& e) {
    if (consulta == report::Consulta::Q_Total)
        return abreTotal(e);
    // a synthetic query is only opened by its own layout's run
    report::Filtros filtros = e.filtros;
    // A query whose layout is not analytic is opened with tipoRel set to that layout before the
    // IN-lists are written, as that layout's own run does.
    if (report::LayoutConsulta(consulta) != report::TipoRelatorio::Analitico)
        filtros.tipoRel = report::LayoutConsulta(consulta);
    report::ListasIn listas;
    report::MontaListasIn(*base, filtros, listas);
    db::Query q(*base);
    q.setSql(report::SqlConsulta(consulta));
    report::AbreConsulta(q, filtros, listas, e.inicial, e.final);
    return leResultado(q);
}

Resultado BaseRelatorio::abreTotal(const Execucao& e) {
    report::ListasIn listas;
    report::MontaListasIn(*base, e.filtros, listas);
    db::Query relatorio(*base);
    relatorio.setSql(report::SqlConsulta(report::Consulta::Q_Relatorio));
    report::AbreConsulta(relatorio, e.filtros, listas, e.inicial, e.final);
    // AbreTotal receives the report query positioned on its last row, where the totals are read.
    relatorio.last();
    db::Query total(*base);
    total.setSql(report::SqlConsulta(report::Consulta::Q_Total));
    report::AbreTotal(total, e.filtros, listas, {e.inicial, e.final}, relatorio);
    return leResultado(total);
}

} // namespace sqltest
