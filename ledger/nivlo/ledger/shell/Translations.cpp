// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/Translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

namespace nivlo::ledger::shell {

namespace {

// The resource file of a catalogue. The names select a file, so nothing but
// a plain name may reach the path.
QString catalogueFile(const QString &baseName, const QString &languageCode)
{
    static const QRegularExpression kPlainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!kPlainName.match(baseName).hasMatch() || !kPlainName.match(languageCode).hasMatch())
        return {};
    return QStringLiteral(":/i18n/%1_%2.qm").arg(baseName, languageCode).toLower();
}

// Qt's catalogue of its own texts in the language; none for English.
QString qtCatalogueName(Language language)
{
    switch (language) {
        case Language::SimplifiedChinese:
            return QStringLiteral("qtbase_zh_CN");
        case Language::TraditionalChinese:
            return QStringLiteral("qtbase_zh_TW");
        case Language::English:
            break;
    }
    return {};
}

// Installs a translator that `load` filled, in place of the one installed
// through the same slot before; nothing where it loads nothing. The
// application owns it, so that it ends before the application does.
void replaceTranslator(QPointer<QTranslator> &slot, const std::function<bool(QTranslator &)> &load)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    delete slot.data();
    auto *translator = new QTranslator(app);
    if (!load(*translator)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    slot = translator;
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
    static QPointer<QTranslator> installed;
    replaceTranslator(installed, [language](QTranslator &catalogue) {
        return catalogue.load(catalogueFile(kCatalogueBaseName, codeOf(language)));
    });
    installQtTranslations(language);
}

void installQtTranslations(Language language, const QString &folder)
{
    static QPointer<QTranslator> installed;
    replaceTranslator(installed, [language, &folder](QTranslator &catalogue) {
        const QString name = qtCatalogueName(language);
        return !name.isEmpty() && catalogue.load(name, folder);
    });
}

}  // namespace nivlo::ledger::shell
