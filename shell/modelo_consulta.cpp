/*
 * Presents a db::Query to Qt views without copying its rows: counts and cells are read from the
 * query whenever a view asks. Each column maps a field name to a header title. Only a pointer to
 * the query is kept, so the query must outlive the model.
 */
#include "modelo_consulta.h"

ModeloConsulta::ModeloConsulta(db::Query& consulta, QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), consulta_(&consulta), colunas_(std::move(colunas)) {}

// An empty reset is enough: attached views drop what they cached and ask rowCount and data again
// from the query's current state.
void ModeloConsulta::recarrega() {
    beginResetModel();
    endResetModel();
}

int ModeloConsulta::rowCount(const QModelIndex& parent) const {
    // A closed query counts as empty, and any child index has no rows, which keeps the model flat.
    return parent.isValid() || !consulta_->isActive() ? 0 : consulta_->recordCount();
}

int ModeloConsulta::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant ModeloConsulta::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    // The field is looked up by name on every call; a name the query lacks gives an empty cell
    // rather than an error.
    const int coluna = consulta_->fieldIndex(colunas_.at(index.column()).campo);
    if (coluna < 0)
        return {};
    const db::Field campo = consulta_->fieldAt(index.row(), coluna);
    if (campo.isDateTime() && !campo.isNull())
        return campo.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    return campo.asString();
}

QVariant ModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= colunas_.size())
        return {};
    if (role == Qt::DisplayRole)
        return colunas_.at(section).titulo;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}
