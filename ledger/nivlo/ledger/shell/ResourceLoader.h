// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/shell/Translations.h"
#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::shell {

// "Q7RESLOADER.Loader": the component's texts in another language. The
// component writes ResFileBaseName ("ebo") and LanguageID (a language code,
// any case); LoadString then answers a Chinese source text with its
// translation, or with the text itself where the language or the text has
// none (simplified Chinese, the source language, always).
class ResourceLoader : public automation::Dispatchable<ResourceLoader>
{
public:
    void setResFileBaseName(const QString &baseName);
    void setLanguageId(const QString &languageId);
    QString LoadString(const QString &key);

    static const automation::MemberTable<ResourceLoader> &members();

private:
    QString m_baseName;
    QString m_languageId;
    bool m_catalogueStale = true;
    TranslationCatalogue m_catalogue;
};

}  // namespace nivlo::ledger::shell
