#pragma once
// ControlTexts: the built-in texts of the grid and date controls, replaceable by
// the installation's translation file "traducaodevexpress.ini".
//
// File format (UTF-8, a byte-order mark allowed):
//   ; comment            lines starting with ';' or '#' are ignored
//   [Português]          one section per language; sections count by their
//   Grid.SemDados=...    order in the file (0-based), names are free
//   key=text             key up to the first '=', both sides trimmed
//
// The keys the controls ask for are listed in kControlTextKeys; keys not
// listed are kept too, so a control added later needs no change here to read
// its text. Listing it is what makes the shipped file be checked for it.
#include <QHash>
#include <QString>

namespace i18n {

struct ControlTextKey {
    const char* key;
    const char* builtIn; // %1 where the control puts a value
};

inline constexpr ControlTextKey kControlTextKeys[] = {
    {"Grid.SemDados", "<Nenhum registro>"},             // empty grid
    {"Grid.Total", "Total"},                            // footer caption
    {"Grid.MarcarTodos", "Marcar todos"},               // check-box column, check all
    {"Grid.DesmarcarTodos", "Desmarcar todos"},         // check-box column, uncheck all
    {"Data.Hoje", "Hoje"},                              // date editor's popup
    {"Data.Limpar", "Limpar"},                          // date editor's popup
    {"Data.Invalida", "\"%1\" não é uma data válida."}, // date editor, a text that is no day
};

class ControlTexts {
public:
    ControlTexts() = default;
    ~ControlTexts();
    ControlTexts(const ControlTexts&) = delete;
    ControlTexts& operator=(const ControlTexts&) = delete;

    // Reads the file and keeps the section of the given order (0-based). Returns
    // false when the file is missing or unreadable, leaving the texts as they were.
    bool loadFile(const QString& path, int languageIndex);
    bool isLoaded() const { return loaded_; }

    // Makes this table the one controlText() consults (the data module's loader).
    void activate();
    void deactivate();
    bool isActive() const;

    QString text(const QString& key) const { return texts_.value(key); }

private:
    QHash<QString, QString> texts_;
    bool loaded_ = false;
};

// What a control shows for one of its built-in texts: the active table's text,
// or the control's own when no table is active or the table lacks the key.
QString controlText(const QString& key, const QString& builtIn);

} // namespace i18n
