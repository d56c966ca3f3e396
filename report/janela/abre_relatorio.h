#pragma once
// Opening the report window, the work of Ex_F_RDemonstrativoResultadoVendaNovo.
//
// A new window is created, then the server's clock and the workstation's are read
// (Relogios(), in that order, whichever way the window opens). Modal: when the
// clocks are more than three hours apart the warning
// "Data/hora do servidor é muito diferente do computador local." is shown instead
// of the window; either way the window is destroyed before returning. Not modal:
// the window is shown and left open (it frees itself when closed). Errors while
// creating the window or reading the clocks are thrown to the caller.
void AbreRelatorio(bool modal);

inline const char* kMensagemRelogio =
    "Data/hora do servidor é muito diferente do computador local.";
