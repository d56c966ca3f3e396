#pragma once
// WindowTranslator: applies a window's catalogue to the window and its named
// children. A key names the window when it equals the window's objectName or its
// class name, otherwise the child object of that objectName; keys that name
// nothing are skipped. Captions set "text" (or "title"; "windowTitle" on the
// window), hints set "toolTip", fonts set the family of widgets that do not take
// their font from their parent, character sets are kept as the "charset"
// property (Qt's fonts are Unicode, so nothing else depends on them).
#include "catalogue.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace i18n {

class LangDispatcher;

// Receives the standard dialog captions (section stDlgsCaptions_Unicode, keyed by
// their English names: Warning, OK, Yes To All, ...) each time a window switches
// language; the library's message boxes take their titles and buttons from it.
using DialogCaptionSink = std::function<void(const QString& key, const QString& text)>;
void setDialogCaptionSink(DialogCaptionSink sink);

class WindowTranslator {
public:
    // Attaches to the dispatcher (LangDispatcher::main() by default) and takes its
    // language at once; throws i18n::Error when the window's catalogue lacks it.
    WindowTranslator(QWidget* window, Catalogue catalogue, QString name,
                     LangDispatcher* dispatcher = nullptr);
    ~WindowTranslator();
    WindowTranslator(const WindowTranslator&) = delete;
    WindowTranslator& operator=(const WindowTranslator&) = delete;

    const QString& name() const { return name_; }
    const Catalogue& catalogue() const { return catalogue_; }
    int languageCount() const { return int(languages_.size()); }
    int language() const { return language_; }
    // 1-based; an index the catalogue has no language for is refused.
    void setLanguage(int language);

    // The object a key names, or null.
    QObject* resolve(const QString& key) const;

private:
    friend class LangDispatcher;

    void dispatcherGone() { dispatcher_ = nullptr; }
    void apply(int language);

    QPointer<QWidget> window_;
    Catalogue catalogue_;
    QString name_;
    QStringList languages_;
    LangDispatcher* dispatcher_;
    int language_ = 1;
};

} // namespace i18n
