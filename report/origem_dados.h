#pragma once
// Which server a run read its data on, for the reader of the report: the
// preview's status, the properties of the files, the runner's messages.
#include <QDateTime>
#include <QString>

namespace report {

struct OrigemDados {
    bool replica = false; // the replica answered
    QString servidor;     // the replica's host as its connection names it
    QDateTime dadosDe;    // the replica's last replayed commit; invalid when unknown
    QString motivo;       // why the primary answered although a replica is set
    bool replicaDefinida = false;

    // "" without a replica set (nothing to tell), else one sentence in Portuguese.
    QString descricao() const;
};

} // namespace report
