#pragma once
// The statements of the shell, compiled in from shell/sql as Qt resources.
#include <QString>

// The text of ":/shell/sql/<name>.sql"; a missing resource is a build fault and
// throws.
QString SqlTexto(const QString& nome);
