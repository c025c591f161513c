// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/shell/Language.h"

#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <optional>

namespace nivlo::ledger::shell {

// Translation contexts of the bundled catalogues: the component's texts, and
// the reference host's own (written as QCoreApplication::translate("ledger", ...)).
inline constexpr char kComponentContext[] = "Nivlo";
inline constexpr char kHostContext[] = "ledger";

// The base name of the bundled catalogues, as the component names its resources.
inline const QString kCatalogueBaseName = QStringLiteral("ebo");

// One compiled catalogue bundled with the host, ":/i18n/<base>_<language>.qm"
// (both lower case). Simplified Chinese, the source language, has none.
class TranslationCatalogue
{
public:
    // Loads the catalogue of a base name and language code; false where none is bundled.
    bool load(const QString &baseName, const QString &languageCode);
    // The translation of a source text, or nothing where the catalogue lacks it.
    std::optional<QString> find(const char *context, const QString &source) const;

private:
    QTranslator m_translator;
};

// Makes QCoreApplication::translate answer the host's own texts and Qt's own
// texts in the language, replacing the language installed before.
void installHostTranslations(Language language);

// Qt's own texts (the buttons of message boxes, the print and file dialogs) in
// the language, from Qt's catalogues installed in the folder, replacing the
// language installed before. English, Qt's source language, needs none; where
// the folder lacks the language's catalogue, Qt's texts stay English.
void installQtTranslations(
    Language language, const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace nivlo::ledger::shell
