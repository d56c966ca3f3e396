/*
 * Applies a window's catalogue, one language at a time, to the window and its named children:
 * captions, tooltips, font families, character-set names and, through one process-wide sink, the
 * standard dialog captions. The constructor applies the dispatcher's language before attaching;
 * setLanguage checks the index, runs apply, then records it.
 */
#include "window_translator.h"

#include "i18n_error.h"
#include "lang_dispatcher.h"

#include <QFont>
#include <QMetaProperty>

namespace i18n {
namespace {

// Section names in the catalogue, one for each loop in apply.
const QString kCaptions = QStringLiteral("stCaptions_Unicode");
const QString kHints = QStringLiteral("stHints_Unicode");
const QString kFonts = QStringLiteral("stFonts_Unicode");
const QString kCharSets = QStringLiteral("stCharSets_Unicode");
const QString kDialogs = QStringLiteral("stDlgsCaptions_Unicode");

// Shared by every translator; while it is empty, apply skips the dialog section.
DialogCaptionSink& dialogCaptionSink() {
    static DialogCaptionSink sink;
    return sink;
}

// Any other value, an empty one included, leaves the target's "charset" property as it was.
bool isCharSetName(const QString& name) {
    static const QStringList names = {
        "ANSI_CHARSET",        "DEFAULT_CHARSET",    "SYMBOL_CHARSET",  "MAC_CHARSET",
        "SHIFTJIS_CHARSET",    "HANGEUL_CHARSET",    "JOHAB_CHARSET",   "GB2312_CHARSET",
        "CHINESEBIG5_CHARSET", "GREEK_CHARSET",      "TURKISH_CHARSET", "VIETNAMESE_CHARSET",
        "HEBREW_CHARSET",      "ARABIC_CHARSET",     "BALTIC_CHARSET",  "RUSSIAN_CHARSET",
        "THAI_CHARSET",        "EASTEUROPE_CHARSET", "OEM_CHARSET"};
    return names.contains(name);
}

// Checks declared properties only, so the setProperty calls that follow never add a dynamic
// property to an object that lacks one.
bool hasWritable(const QObject* o, const char* property) {
    const int i = o->metaObject()->indexOfProperty(property);
    return i >= 0 && o->metaObject()->property(i).isWritable();
}

// A caption is the window's title for the window, else the object's own text.
void setCaption(QObject* target, bool isWindow, const QString& text) {
    // For a child, "text" wins over "title", as on a group box that has only a title; the window,
    // or a child with neither, falls back to "windowTitle".
    for (const char* property : {"text", "title"})
        if (!isWindow && hasWritable(target, property)) {
            target->setProperty(property, text);
            return;
        }
    if (hasWritable(target, "windowTitle"))
        target->setProperty("windowTitle", text);
}

// A widget without a font of its own draws with its parent's; the window's font
// is its own.
void setFontName(QObject* target, const QString& family) {
    auto* w = qobject_cast<QWidget*>(target);
    // Inner widgets that inherit their font are left alone, so a family lands only where the
    // design set a font.
    if (!w || !(w->isWindow() || w->testAttribute(Qt::WA_SetFont)))
        return;
    QFont f = w->font();
    f.setFamily(family);
    w->setFont(f);
}

} // namespace

void setDialogCaptionSink(DialogCaptionSink sink) {
    dialogCaptionSink() = std::move(sink);
}

WindowTranslator::WindowTranslator(QWidget* window, Catalogue catalogue, QString name,
                                   LangDispatcher* dispatcher)
    : window_(window), catalogue_(std::move(catalogue)), name_(std::move(name)),
      languages_(LangDispatcher::standardLanguages()),
      dispatcher_(dispatcher ? dispatcher : LangDispatcher::main()) {
    // Applying before attach means a language the catalogue lacks throws before the dispatcher
    // holds a pointer to a translator whose construction failed.
    setLanguage(dispatcher_ ? dispatcher_->activeLanguage() : 1);
    if (dispatcher_)
        dispatcher_->attach(this);
}

WindowTranslator::~WindowTranslator() {
    if (dispatcher_)
        dispatcher_->detach(this);
}

void WindowTranslator::setLanguage(int language) {
    // The bound comes from the standard language list, not from the catalogue.
    if (language < 1 || language > languageCount())
        throw Error(
            QStringLiteral("Índice de idioma fora da lista de %1: %2.").arg(name_).arg(language));
    apply(language);
    // If apply throws, language_ keeps its previous index.
    language_ = language;
}

QObject* WindowTranslator::resolve(const QString& key) const {
    // A destroyed window leaves the QPointer null, so every key then names nothing.
    if (!window_ || key.isEmpty())
        return nullptr;
    if (key == window_->objectName() || key == QLatin1String(window_->metaObject()->className()))
        return window_;
    return window_->findChild<QObject*>(key);
}

void WindowTranslator::apply(int language) {
    for (const CatalogueItem& item : catalogue_.items(kCaptions)) {
        QObject* target = resolve(item.key);
        const QString text = item.text(language);
        // An empty text for this language keeps whatever caption the target already shows.
        if (target && !text.isEmpty())
            setCaption(target, target == window_, text);
    }
    for (const CatalogueItem& item : catalogue_.items(kHints)) {
        QObject* target = resolve(item.key);
        const QString text = item.text(language);
        if (target && !text.isEmpty() && hasWritable(target, "toolTip"))
            target->setProperty("toolTip", text);
    }
    // An empty font or character-set field keeps what the design language set.
    for (const CatalogueItem& item : catalogue_.items(kFonts)) {
        QObject* target = resolve(item.key);
        const QString family = item.text(language);
        if (target && !family.isEmpty())
            setFontName(target, family);
    }
    for (const CatalogueItem& item : catalogue_.items(kCharSets)) {
        QObject* target = resolve(item.key);
        const QString charset = item.text(language);
        if (target && isCharSetName(charset))
            target->setProperty("charset", charset);
    }
    if (const DialogCaptionSink& sink = dialogCaptionSink())
        for (const CatalogueItem& item : catalogue_.items(kDialogs))
            if (!item.text(language).isEmpty())
                sink(item.key, item.text(language));
}

} // namespace i18n
