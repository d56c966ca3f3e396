/*
 * Provides the base lookup dialog: a toolbar, a search panel (field, operator, text and
 * letter-case choice), a grid that shows one query through QueryModel, context menus and key
 * handling. Subclasses supply B_LocalizaClick and FormShow. A search builds its query with
 * newQuery, adds the condition with writeWhereLine, runs it with reopen, and ends with settleRows.
 * The dialog owns the query, while the model holds only a pointer to it, so every path that
 * replaces or drops the query detaches the model first.
 */
#include "search_dialog.h"

#include "abort.h"
#include "control_texts.h"
#include "key_preview.h"
#include "query.h"
#include "safe_call.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace lookup {

namespace {

// Adds a menu entry whose key is shown next to its caption.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption, QKeySequence key) {
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    // The dialog's key preview does the work; the shortcut is only shown.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

} // namespace

SearchDialog::SearchDialog(DatabaseAccessor database, QWidget* owner, const QString& name,
                           QSize clientSize, QTableView* grid)
    : QDialog(owner), database_(std::move(database)), model_(new QueryModel(this)), grid_(grid) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(clientSize);

    LookupToolbar toolbar(this);
    B_OK = toolbar.B_OK;
    B_Cancela = toolbar.B_Cancela;
    B_Localiza = toolbar.B_Localiza;
    B_Tabela = toolbar.B_Tabela;
    // Stays disabled until the search text is non-empty (see Word_SearchChange).
    B_Localiza->setEnabled(false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Subclasses choose the default operator by its 1-based position in this list.
    ComboBox2->addItems(operatorNames());
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    auto* panelRow = new QHBoxLayout(Panel1);
    panelRow->addWidget(ComboBox1);
    panelRow->addWidget(ComboBox2);
    panelRow->addWidget(Word_Search, 1);
    caseColumn_ = new QVBoxLayout;
    caseColumn_->setSpacing(0);
    for (QRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        caseColumn_->addWidget(radio);
    panelRow->addLayout(caseColumn_);

    // The dialog takes ownership of the grid the subclass created.
    grid_->setParent(this);
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only one row is ever selected; choosing several rows is done through the model's marks
    // instead.
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSortingEnabled(false);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Each column as wide as its names, the last taking the room left: a name
    // is never cut while the grid has space to spare.
    grid_->horizontalHeader()->setStretchLastSection(true);
    // An empty grid says so, over its rows' place.
    semRegistros_ = new QLabel(
        i18n::controlText(QStringLiteral("Grid.SemDados"), QStringLiteral("<Nenhum registro>")),
        grid_->viewport());
    semRegistros_->setObjectName(QStringLiteral("lblSemRegistros"));
    semRegistros_->setAlignment(Qt::AlignCenter);
    // A layout on the viewport keeps the label centred over the rows as the grid resizes.
    auto* aviso = new QVBoxLayout(grid_->viewport());
    aviso->addWidget(semRegistros_);
    semRegistros_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar.band.Panel_ToolBar);
    column->addWidget(Panel1);
    column->addWidget(grid_, 1);
    below_ = new QVBoxLayout;
    column->addLayout(below_);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = menuItem(PopupMenu1, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                          Qt::Key_F3);
    PopupMenu1->addSeparator();
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 =
        menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar1 = menuItem(PopupMenu2, QStringLiteral("Pesquisar1"), QStringLiteral("Localizar"),
                          Qt::Key_Return);
    setContextMenuPolicy(Qt::CustomContextMenu);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the mouse position rather than at the requested point.
    auto popup = [](QMenu* menu) {
        return app::guarded([menu](const QPoint&) { menu->exec(QCursor::pos()); });
    };
    connect(this, &QWidget::customContextMenuRequested, this, popup(PopupMenu1));
    connect(grid_, &QWidget::customContextMenuRequested, this, popup(PopupMenu1));
    connect(Word_Search, &QWidget::customContextMenuRequested, this, popup(PopupMenu2));

    connect(B_OK, &QToolButton::clicked, this, app::guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, app::guarded([this] { B_CancelaClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, app::guarded([this] { B_LocalizaClick(); }));
    connect(Localizar1, &QAction::triggered, this, app::guarded([this] { Localizar1Click(); }));
    connect(OK1, &QAction::triggered, this, app::guarded([this] { OK1Click(); }));
    connect(Cancela1, &QAction::triggered, this, app::guarded([this] { Cancela1Click(); }));
    connect(Pesquisar1, &QAction::triggered, this, app::guarded([this] { Pesquisar1Click(); }));
    connect(Word_Search, &QLineEdit::textChanged, this,
            app::guarded([this] { Word_SearchChange(); }));
    // keyPress sees keys before the focused widget does; returning true consumes the key.
    new forms::KeyPreview(this, [this](QKeyEvent& key) { return keyPress(key); });
}

SearchDialog::~SearchDialog() = default;

bool SearchDialog::keyPress(QKeyEvent& key) {
    // The keypad flag is ignored, so keypad Enter counts as Enter; any other modifier lets the key
    // pass through.
    const auto mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_F3:
        if (Localizar1->isEnabled())
            Localizar1Click();
        // F3 is consumed even while searching is disabled.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the search box searches and moves the focus to the grid; anywhere else it
        // accepts the dialog.
        if (QApplication::focusWidget() == Word_Search)
            Pesquisar1Click();
        else
            OK1Click();
        return true;
    case Qt::Key_Escape:
        Cancela1Click();
        return true;
    default:
        return false;
    }
}

void SearchDialog::B_OKClick() {
    done(QDialog::Accepted);
}

void SearchDialog::B_CancelaClick() {
    done(QDialog::Rejected);
}

void SearchDialog::Pesquisar1Click() {
    B_LocalizaClick();
    grid_->setFocus();
}

void SearchDialog::Localizar1Click() {
    B_LocalizaClick();
}

void SearchDialog::OK1Click() {
    B_OKClick();
}

void SearchDialog::Cancela1Click() {
    B_CancelaClick();
}

void SearchDialog::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void SearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows made by the program run FormShow, not ones the window system reports, such as
    // restoring from minimised.
    if (!event->spontaneous())
        app::safely([this] { FormShow(); });
}

db::Query& SearchDialog::newQuery(const QStringList& lines) {
    // The old query is closed first, so the model never points at a destroyed query.
    closeQuery();
    query_ = std::make_unique<db::Query>(database_());
    query_->sql() = lines;
    return *query_;
}

void SearchDialog::closeQuery() {
    // The model lets go before the query is destroyed.
    model_->reset(nullptr);
    semRegistros_->hide();
    query_.reset();
}

void SearchDialog::reopen() {
    // The model is detached while the query closes and reopens, so views never read it mid-change.
    model_->reset(nullptr);
    query_->close();
    query_->open();
    kinds_.clear();
    // Kinds are keyed by field name so writeWhereLine can look up the column chosen in ComboBox1.
    for (int i = 0; i < query_->fieldCount(); ++i) {
        const db::Field field = query_->field(i);
        kinds_.insert(field.name(), field.isNumeric()    ? ColumnKind::Number
                                    : field.isDateTime() ? ColumnKind::DateTime
                                                         : ColumnKind::Text);
    }
    model_->reset(query_.get());
    grid_->resizeColumnsToContents();
    // The "no records" label appears only over an empty result.
    semRegistros_->setVisible(model_->rowCount() == 0);
    setCurrentRow(0);
}

CaseOption SearchDialog::caseOption() const {
    if (RadioMinuscula->isChecked())
        return CaseOption::Lower;
    if (RadioIdentico->isChecked())
        return CaseOption::Identical;
    return CaseOption::Upper;
}

void SearchDialog::writeWhereLine() {
    Search search;
    search.column = ComboBox1->currentText();
    // A name not found among the fields is treated as text.
    search.kind = kinds_.value(search.column, ColumnKind::Text);
    search.operatorName = ComboBox2->currentText();
    search.caseOption = caseOption();
    search.text = Word_Search->text();
    const WhereLine where = whereLine(search);
    // The search text goes in as the parameter kSearchParameter, not into the statement text.
    putWhereLine(query_->sql(), where.line);
    query_->setText(kSearchParameter, where.value);
}

// One row accepts the dialog at once; several rows select the first and call app::Abort; no rows
// leave the empty-grid label showing.
void SearchDialog::settleRows() {
    const int rows = model_->rowCount();
    if (rows == 1) {
        B_OKClick();
    } else if (rows > 1) {
        setCurrentRow(0);
        app::Abort();
    }
}

int SearchDialog::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Out-of-range rows are ignored. The current cell is placed in the first visible column, so it
// never lands on a hidden one.
void SearchDialog::setCurrentRow(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!grid_->isColumnHidden(c)) {
            grid_->setCurrentIndex(model_->index(row, c));
            return;
        }
}

// Hides or shows the whole search panel and disables the F3 entry along with it.
void SearchDialog::setSearchable(bool searchable) {
    searchable_ = searchable;
    B_Localiza->setVisible(searchable);
    Panel1->setVisible(searchable);
    Localizar1->setEnabled(searchable);
}

// Names are added in result order, so item i names result column i.
void SearchDialog::fillColumnNames() {
    ComboBox1->clear();
    for (int i = 0; i < query_->fieldCount(); ++i)
        ComboBox1->addItem(query_->fieldName(i));
}

} // namespace lookup
