/*
 * Gives both earlier lookup dialogs the same build: object name, caption and the lookup toolbar at
 * the top, with OK accepting and Cancela rejecting.
 */
#include "pesquisa_global.h"

#include "lookup_toolbar.h"

#include <QVBoxLayout>

namespace {

void buildEarlierLookup(QDialog* dialog, const QString& name) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(QStringLiteral("Pesquisa "));
    // The toolbar struct is local, but every widget it creates is parented into the dialog, so the
    // widgets and their connections outlive it.
    lookup::LookupToolbar toolbar(dialog);
    QObject::connect(toolbar.B_OK, &QToolButton::clicked, dialog, &QDialog::accept);
    QObject::connect(toolbar.B_Cancela, &QToolButton::clicked, dialog, &QDialog::reject);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(toolbar.band.Panel_ToolBar);
    column->addStretch(1);
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : QDialog(owner) {
    buildEarlierLookup(this, QStringLiteral("F_PesquisaGlobal"));
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : QDialog(owner) {
    buildEarlierLookup(this, QStringLiteral("F_PesquisaGlobal2"));
}
