/*
 * Builds one SQL statement from named files whose directive comment lines are read one by one. The
 * MontaSql overloads pass monta a loader (the compiled-in resources by default) and a set of
 * switches. monta keeps a stack of open conditions and copies only the lines of active branches.
 * It recurses into each active include, one level deeper each time. Malformed input throws
 * std::logic_error naming the file and line.
 */
#include "montagem_sql.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace report {
namespace {

// Deep enough for any real nesting; a cycle of includes stops here.
constexpr int kProfundidadeMaxima = 8;

[[noreturn]] void falha(const QString& arquivo, int linha, const QString& motivo) {
    throw std::logic_error(
        QStringLiteral("%1.sql:%2: %3").arg(arquivo).arg(linha).arg(motivo).toStdString());
}

QString carregaRecurso(const QString& nome) {
    QFile f(QStringLiteral(":/report/sql/%1.sql").arg(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::logic_error("SQL resource missing: " + nome.toStdString());
    return QString::fromUtf8(f.readAll());
}

// One entry for each open --@if; noElse makes a second --@else in the same block fail.
struct Condicao {
    bool ativa;        // lines of the current branch are kept
    bool externaAtiva; // the enclosing block keeps its lines
    bool noElse = false;
};

QString monta(const QString& nome, const CarregaSql& carrega, const QSet<QString>& chaves,
              int profundidade) {
    if (profundidade > kProfundidadeMaxima)
        falha(nome, 0, QStringLiteral("includes nested too deep (a cycle?)"));
    // Captures the word after --@ and the trimmed rest; any line that does not match is kept as
    // SQL text.
    static const QRegularExpression diretiva(QStringLiteral(R"(^\s*--@(\w+)\s*(.*?)\s*$)"));

    const QStringList linhas = carrega(nome).split(QLatin1Char('\n'));
    QStringList saida;
    std::vector<Condicao> pilha;
    // True outside every condition, or when the innermost branch is active.
    auto mantem = [&] { return pilha.empty() || pilha.back().ativa; };

    for (int n = 0; n < linhas.size(); ++n) {
        const QRegularExpressionMatch m = diretiva.match(linhas[n]);
        if (!m.hasMatch()) {
            if (mantem())
                saida << linhas[n];
            continue;
        }
        const QString comando = m.captured(1);
        const QStringList args = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (comando == QLatin1String("if")) {
            if (args.size() != 1)
                falha(nome, n + 1, QStringLiteral("--@if takes one switch"));
            QString chave = args[0];
            const bool negada = chave.startsWith(QLatin1Char('!'));
            if (negada)
                chave.remove(0, 1);
            const bool externa = mantem();
            // Active only when the enclosing block is active and the switch's presence differs
            // from the negation: "--@if !X" with X absent gives false != true, so the branch is
            // active.
            pilha.push_back({externa && (chaves.contains(chave) != negada), externa});
        } else if (comando == QLatin1String("else")) {
            if (pilha.empty() || pilha.back().noElse)
                falha(nome, n + 1, QStringLiteral("--@else without --@if"));
            Condicao& c = pilha.back();
            // Inside an inactive block both branches stay off, because externaAtiva is false.
            c.ativa = c.externaAtiva && !c.ativa;
            c.noElse = true;
        } else if (comando == QLatin1String("endif")) {
            if (pilha.empty())
                falha(nome, n + 1, QStringLiteral("--@endif without --@if"));
            pilha.pop_back();
        } else if (comando == QLatin1String("include")) {
            if (args.isEmpty())
                falha(nome, n + 1, QStringLiteral("--@include needs a name"));
            // An include in an excluded branch is never loaded, so it adds nothing and its name is
            // not checked.
            if (!mantem())
                continue;
            // The added switches reach only this fragment and whatever it includes, not the
            // includer's later lines.
            QSet<QString> proprias = chaves;
            for (int i = 1; i < args.size(); ++i)
                proprias.insert(args[i]);
            saida << monta(args[0], carrega, proprias, profundidade + 1);
        } else {
            falha(nome, n + 1, QStringLiteral("unknown directive --@%1").arg(comando));
        }
    }
    if (!pilha.empty())
        falha(nome, linhas.size(), QStringLiteral("--@if without --@endif"));
    // A fragment's last line break belongs to the includer's line.
    while (!saida.isEmpty() && saida.back().isEmpty())
        saida.removeLast();
    return saida.join(QLatin1Char('\n'));
}

} // namespace

QString MontaSql(const QString& nome, const CarregaSql& carrega, const QSet<QString>& chaves) {
    return monta(nome, carrega, chaves, 0);
}

QString MontaSql(const QString& nome) {
    return MontaSql(nome, carregaRecurso);
}

QString MontaSql(const QString& nome, const QSet<QString>& chaves) {
    return MontaSql(nome, carregaRecurso, chaves);
}

} // namespace report
