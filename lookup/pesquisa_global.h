#pragma once
// TF_PesquisaGlobal and TF_PesquisaGlobal2: the two earlier lookup dialogs. The
// library creates them at load and frees them at exit with the others, and no
// window opens them: they carry the lookup toolbar and the caption "Pesquisa ".
#include <QDialog>

class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
};

class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
};
