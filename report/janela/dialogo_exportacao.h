#pragma once
// The export's dialogs, in the chosen language: where and in which format to
// write (the last folder and format remembered for the user, the documents
// folder the first time), and, once written, where the file went with a way
// to open it.
#include "contexto_execucao.h"
#include "exportacao.h"

#include <QString>
#include <optional>

class QWidget;

namespace report {

struct DestinoExportacao {
    QString caminho;
    FormatoExportacao formato;
};

// Nothing when the user cancels.
std::optional<DestinoExportacao> PerguntaDestino(QWidget* janela, const ContextoExecucao& contexto);

// The folder and format the next export offers first.
void LembraDestino(const DestinoExportacao& destino);

// A window beside `janela`, not modal: the file's path, and buttons that open
// the file or its folder. Its objectName is "dlgExportado".
void MostraExportado(QWidget* janela, const QString& caminho);

// The CSV form of the chosen language.
FormaCsv FormaCsvDoIdioma();

} // namespace report
