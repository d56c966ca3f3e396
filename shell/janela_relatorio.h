#pragma once
// The sales results statement window that Ex_F_RDemonstrativoResultadoVendaNovo
// opens: created here, one new window per call.
#include "print_form5.h"

#include <QPointer>
#include <memory>

// The most recently created report window (null once it is gone).
extern QPointer<TF_Print_Form5> F_RDemonstrativoResultadoVendaNovo;

// A new report window owned by `owner`; its creation handlers have run.
std::unique_ptr<TF_Print_Form5> CriaJanelaRelatorio(QWidget* owner);
