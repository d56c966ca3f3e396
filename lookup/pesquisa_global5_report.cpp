/*
 * Shows a lookup dialog that runs the caller's SELECT as the sub-query T and returns the chosen
 * rows' values as texts. It can add an active/inactive filter, and in multiple mode a check-box
 * column for marking rows. The caller fills parametrosPesquisa and then calls Open. Open checks
 * the active column's name, builds and opens the query, and binds the grid before running the
 * dialog modally. FormShow then runs the first search through B_LocalizaClick, and each later
 * search rebuilds the query and discards the marks. The values are read from the model before the
 * query is closed. The parameters go back to their defaults after OK, after cancel (through done)
 * and after any failure.
 */
#include "pesquisa_global5_report.h"

#include "glyphs.h"
#include "message_box.h"
#include "modal.h"
#include "query.h"
#include "safe_call.h"
#include "wait_cursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// Name of the mark column the caller's SQL supplies; it is taken out of the field list so nobody
// can search on it.
const QString kSel = QStringLiteral("SEL");

// Flat 25x25 button whose icon is looked up by its object name; it takes no focus, so a click
// leaves the focus in the grid or the search box.
QToolButton* markButton(QWidget* panel, const QString& name, const QString& hint) {
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(forms::glyph(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(25, 25);
    return button;
}

// The active column's name goes into the statement as written, so it must be a
// plain column name.
bool isColumnName(const QString& name) {
    // The first character must be a letter or underscore, then letters, digits, _, $ or #: "ATIVO"
    // and "FL_ATIVO" match, while "T.ATIVO" or "ATIVO = 1" do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return plain.match(name).hasMatch();
}

// Walks backwards so that removing an item does not shift indexes still to be visited; it compares
// upper-cased text, so upperName must already be upper case, and every duplicate is removed.
void removeName(QComboBox* box, const QString& upperName) {
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemText(i).toUpper() == upperName)
            box->removeItem(i);
}

} // namespace

// The grid is created here and handed to the base class, and cxGrid1 is read back from it. Members
// are initialised in declaration order, so each panel exists before the widgets placed in it.
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(lookup::DatabaseAccessor database,
                                                   QWidget* owner)
    : lookup::SearchDialog(std::move(database), owner, QStringLiteral("F_PesquisaGlobal5Report"),
                           {526, 380}, new QTableView),
      pnlAtivo(new QWidget(Panel1)), chkAtivos(new QCheckBox(QStringLiteral("Ativos"), pnlAtivo)),
      chkInativos(new QCheckBox(QStringLiteral("Inativos"), pnlAtivo)), cxGrid1(grid()),
      pnlMultiplasSelecao(new QWidget(this)),
      b_SelecionarTodos(markButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                   QStringLiteral("Selecionar Todos"))),
      b_DesmarcarTodos(markButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                  QStringLiteral("Desmarcar Todos"))),
      b_InverterSelecao(markButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                   QStringLiteral("Inverter Seleção"))) {
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    // Only active rows are listed until the user changes this.
    chkAtivos->setChecked(true);
    auto* activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(0, 0, 0, 0);
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    caseColumn()->addWidget(pnlAtivo);

    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The same highlight colours are used for both palette groups, so the selected row keeps its
    // colour when the grid loses focus.
    QPalette selected = cxGrid1->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        selected.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        selected.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(selected);

    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* marks = new QHBoxLayout(pnlMultiplasSelecao);
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        marks->addWidget(b);
    marks->addStretch(1);
    layoutBelowGrid()->addWidget(pnlMultiplasSelecao);

    // toggled fires for programmatic changes too, so every change to either box, including those
    // made in FormShow, starts a search.
    connect(chkAtivos, &QCheckBox::toggled, this, app::guarded([this] { chkAtivosClick(); }));
    connect(chkInativos, &QCheckBox::toggled, this, app::guarded([this] { chkInativosClick(); }));
    connect(cxGrid1, &QAbstractItemView::clicked, this,
            app::guarded([this](const QModelIndex& i) { cxGrid1CellClick(i); }));
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
            app::guarded([this] { cxGrid1DBTableView1DblClick(); }));
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            app::guarded([this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            app::guarded([this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            app::guarded([this] { b_InverterSelecaoClick(); }));
    // The instance starts from default parameters, just as it returns to them after each use.
    ReiniciaParametros();
}

// The work runs inside an immediately invoked lambda so that any exception from setup, the query
// or the modal loop reaches the single catch below.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        const bool accepted = [this] {
            const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
            pnlMultiplasSelecao->setVisible(multiple);
            QString& active = parametrosPesquisa.nomeCampoAtivo;
            // Any occurrence of ATIVO in the upper-cased SQL text turns on the filter with the
            // column ATIVO.
            if (active.isEmpty() &&
                parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
                active = QStringLiteral("ATIVO");
            // The name is pasted into the statement, so anything other than a plain identifier
            // aborts Open, and the catch below turns that into an empty result.
            if (!active.isEmpty() && !isColumnName(active))
                throw std::invalid_argument("nomeCampoAtivo is not a column name");
            activeFilterShown_ = !active.isEmpty();
            pnlAtivo->setVisible(activeFilterShown_);
            // Order matters: the query must be built and opened before bindGrid, because bindGrid
            // reads the field count and names. The dialog runs last, and its FormShow performs the
            // first filtered search.
            MontaConsulta();
            reopen();
            setSearchable(true);
            bindGrid(multiple);
            return app::execModal(*this) == QDialog::Accepted;
        }();
        // Values are read before closeQuery, because the model reads them from the live query.
        std::optional<QStringList> values;
        if (accepted) {
            values = chosenValues();
            // Only the accepted path resets here; a cancel has already reset in done.
            ReiniciaParametros();
        }
        closeQuery();
        return values;
    } catch (...) {
        ReiniciaParametros();
        closeQuery();
        return std::nullopt;
    }
}

// Maps result columns to the 11 grid columns. Multiple mode, fields SEL, COD, NOME: columns = [0,
// 1, 2, -1, …]. Single mode, fields COD, NOME: columns = [-1, 0, 1, -1, …].
void TF_PesquisaGlobal5Report::bindGrid(bool multiple) {
    const db::Query& q = liveQuery();
    const int fields = q.fieldCount();
    if (fields > kDataColumns + (multiple ? 1 : 0))
        throw std::length_error("more columns than the grid holds");
    fillColumnNames();
    std::vector<int> columns(kActiveColumn + 1, -1);
    for (int i = 0; i < fields; ++i)
        columns[multiple ? i : i + 1] = i;
    const QString activeName = parametrosPesquisa.nomeCampoAtivo.toUpper();
    // ComboBox1 has just been filled with every field in result order, so the index found is the
    // active field's result column. MatchFixedString makes the comparison case-insensitive.
    columns[kActiveColumn] =
        activeName.isEmpty() ? -1 : ComboBox1->findText(activeName, Qt::MatchFixedString);
    model().bindColumns(columns);
    // With SEL bound as the mark result column, later reopens start each row's mark from its SEL
    // value.
    model().setMarkColumn(kMarkColumn, multiple ? 0 : -1);
    model().setActiveColumn(columns[kActiveColumn], activeFilterShown_);

    if (!activeName.isEmpty())
        removeName(ComboBox1, activeName);
    // In multiple mode SEL is still in the combo and stands in for the mark column. Single mode
    // adds one for the grid's offset. Example with fields SEL, COD, NOME, ATIVO: 3 names remain,
    // shown = 3, and grid columns 1 and 2 are visible.
    const int shown = ComboBox1->count() + (multiple ? 0 : 1);
    cxGrid1->setColumnHidden(kMarkColumn, !multiple);
    for (int c = 1; c <= kDataColumns; ++c)
        cxGrid1->setColumnHidden(c, c >= shown);
    cxGrid1->setColumnHidden(kActiveColumn, true);
    // Columns as wide as their names; the last takes the room left, so a few
    // columns still fill the grid without cutting a name.
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Fixed, so that ResizeToContents does not override the mark column's width of 41.
    if (multiple)
        cxGrid1->horizontalHeader()->setSectionResizeMode(kMarkColumn, QHeaderView::Fixed);
    cxGrid1->setColumnWidth(kMarkColumn, 41);
    // SEL is removed only after shown was computed, which still needed it counted.
    removeName(ComboBox1, kSel);

    // The defaults are 1-based indexes into what is left of the combos: DefaultField 2 selects the
    // second searchable column.
    ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField - 1);
    ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator - 1);
}

// Restores every default, including single selection and no active column.
void TF_PesquisaGlobal5Report::ReiniciaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

// The caller's SQL becomes the derived table T, so its columns can be named in the WHERE and ORDER
// BY lines later written at the two marker lines.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    newQuery({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
              lookup::kWhereMarker, lookup::kOrderByMarker});
}

void TF_PesquisaGlobal5Report::FormShow() {
    // Selecting the text lets the user's first keystroke replace it.
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Ativos first: unchecking Inativos first could leave both unchecked for a moment
    // and ask the user to choose before the dialog is even shown.
    app::propagating([this] {
        chkAtivos->setChecked(true);
        chkInativos->setChecked(false);
    });
    // A toggle above may already have closed the dialog, for example when a search found one row.
    // If neither box changed, no search has run yet, and this call starts it.
    if (isVisible())
        B_LocalizaClick();
}

// Each search starts from a fresh query. With ATIVO shown and both boxes checked, no condition is
// added; with only Ativos, " AND ATIVO = 1 " is added; with only Inativos, " AND ATIVO = 0 ".
void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    const bool ativos = chkAtivos->isChecked();
    const bool inativos = chkInativos->isChecked();
    // With the filter shown, at least one state must be chosen; otherwise the search is skipped.
    if (activeFilterShown_ && !ativos && !inativos) {
        app::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                        app::DialogKind::Information);
        return;
    }
    MontaConsulta();
    {
        // The hourglass is scoped so the cursor is restored before settleRows, which may close the
        // dialog.
        const lookup::WaitCursor hourglass;
        writeWhereLine();
        if (activeFilterShown_) {
            const QString& column = parametrosPesquisa.nomeCampoAtivo;
            liveQuery().sql() << (ativos == inativos ? QString()
                                  : ativos           ? QStringLiteral(" AND %1 = 1 ").arg(column)
                                                     : QStringLiteral(" AND %1 = 0 ").arg(column));
        }
        reopen();
    }
    settleRows();
}

// Accepting keeps the parameters, so Open can still read ResultField and the selection mode in
// chosenValues.
void TF_PesquisaGlobal5Report::done(int result) {
    if (result != QDialog::Accepted)
        ReiniciaParametros();
    lookup::SearchDialog::done(result);
}

void TF_PesquisaGlobal5Report::chkAtivosClick() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkInativosClick() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::cxGrid1CellClick(const QModelIndex& index) {
    // The view does not toggle the mark itself; a click on the mark cell in multiple mode flips it
    // here.
    if (index.column() == kMarkColumn && parametrosPesquisa.utilizaMultiplasSelecao)
        model().setMarked(index.row(), !model().isMarked(index.row()));
}

// In multiple mode the double-clicked row is marked, so it is among the returned values.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    if (model().rowCount() == 0)
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        model().setMarked(currentRow(), true);
    B_OKClick();
}

// mark maps each row's current state to its new one; rows whose state does not change emit
// nothing.
void TF_PesquisaGlobal5Report::markEveryRow(const std::function<bool(bool)>& mark) {
    for (int r = 0; r < model().rowCount(); ++r)
        model().setMarked(r, mark(model().isMarked(r)));
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    markEveryRow([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    markEveryRow([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    markEveryRow([](bool marked) { return !marked; });
}

// Single mode: ResultField 1 reads result column 0. Multiple mode: ResultField 1 is the column
// after SEL. With no current row (-1), value returns an empty string.
QStringList TF_PesquisaGlobal5Report::chosenValues() const {
    const TParametrosPesquisa& p = parametrosPesquisa;
    if (!p.utilizaMultiplasSelecao)
        return {model().value(currentRow(), p.ResultField - 1)};
    const int rows = model().rowCount();
    // With a single row, that row's value is returned whether or not it is marked.
    if (rows == 1)
        return {model().value(0, p.ResultField)};
    QStringList values;
    for (int r = 0; r < rows; ++r)
        if (model().isMarked(r))
            values << model().value(r, p.ResultField);
    return values;
}
