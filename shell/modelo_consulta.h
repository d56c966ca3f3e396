#pragma once
// A read-only table model over an open db::Query: one row per fetched row, the
// columns named by field. Dates show as dd/MM/yyyy. Call recarrega() after the
// query is closed or re-opened.
#include "query.h"

#include <QAbstractTableModel>
#include <QStringList>

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
    };
    ModeloConsulta(db::Query& consulta, QList<Coluna> colunas, QObject* parent = nullptr);

    void recarrega();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    db::Query* consulta_;
    QList<Coluna> colunas_;
};
