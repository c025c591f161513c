#include "ledger/shell/Translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

namespace nivlo::shell {

namespace {

// The resource file of a catalogue. The names select a file, so nothing but
// a plain name may reach the path.
QString catalogueFile(const QString &baseName, const QString &languageCode)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(baseName).hasMatch() || !plainName.match(languageCode).hasMatch())
        return {};
    return QStringLiteral(":/i18n/%1_%2.qm").arg(baseName, languageCode).toLower();
}

}  // namespace

bool TranslationCatalogue::load(const QString &baseName, const QString &languageCode)
{
    // Loading an empty name clears what was loaded before.
    return m_translator.load(catalogueFile(baseName, languageCode));
}

std::optional<QString> TranslationCatalogue::find(const char *context, const QString &source) const
{
    const QString translation = m_translator.translate(context, source.toUtf8().constData());
    if (translation.isEmpty())
        return std::nullopt;
    return translation;
}

void installHostTranslations(Language language)
{
    // Owned by the application, so that it ends before the application does.
    static QPointer<QTranslator> installed;
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    delete installed.data();
    auto *catalogue = new QTranslator(app);
    if (!catalogue->load(catalogueFile(CatalogueBaseName, codeOf(language)))) {
        delete catalogue;
        return;
    }
    QCoreApplication::installTranslator(catalogue);
    installed = catalogue;
}

}  // namespace nivlo::shell
