#pragma once
// Assembles a report statement from the files of report/sql (Qt resources).
//
// Directives are SQL comments on lines of their own, so every file still reads
// as SQL:
//   --@include NAME [SWITCH ...]   the fragment NAME.sql, assembled with the
//                                  includer's switches plus the ones named
//   --@if SWITCH | --@if !SWITCH   keep the lines up to --@else / --@endif
//   --@else                        only when the switch is set (or not)
//   --@endif
// A missing fragment, an unknown directive or unbalanced conditions are faults
// of the build and throw std::logic_error.
#include <QSet>
#include <QString>
#include <functional>

namespace report {

using CarregaSql = std::function<QString(const QString& nome)>;

// The statement NAME.sql of the compiled-in resources, assembled, with the
// switches `chaves` on.
QString MontaSql(const QString& nome);
QString MontaSql(const QString& nome, const QSet<QString>& chaves);

// The same over any source of files.
QString MontaSql(const QString& nome, const CarregaSql& carrega, const QSet<QString>& chaves = {});

} // namespace report
