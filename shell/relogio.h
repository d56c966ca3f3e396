#pragma once
// The two clocks the modal opening of the report compares, read through one seam
// so tests can set either reading. By default the server's comes from
// DataHoraServidor and the workstation's from the system clock.
#include <QDateTime>
#include <functional>

struct LeiturasRelogio {
    std::function<QDateTime()> servidor;
    std::function<QDateTime()> estacao;
};

// The readings in force.
const LeiturasRelogio& Relogios();
// Replaces the readings; an empty function restores that clock's default.
void DefineRelogios(LeiturasRelogio leituras);

// The clocks agree when they are at most 0.125 day (three hours) apart either way.
// Both are wall-clock date-times compared as such, whatever their time zones say.
bool RelogiosConferem(const QDateTime& servidor, const QDateTime& estacao);
