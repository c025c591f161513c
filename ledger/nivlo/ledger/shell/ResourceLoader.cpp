// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/ResourceLoader.h"

namespace nivlo::ledger::shell {

using automation::Args;
using automation::Variant;

// Translates source texts through a catalogue picked by a base name and a language. The two
// setters only store their value and mark the catalogue stale; the next LoadString loads it once,
// and later calls reuse it until a setter runs again. Automation callers reach the same methods
// through the member table.
void ResourceLoader::setResFileBaseName(const QString &baseName)
{
    m_baseName = baseName;
    m_catalogueStale = true;
}

void ResourceLoader::setLanguageId(const QString &languageId)
{
    m_languageId = languageId;
    m_catalogueStale = true;
}

QString ResourceLoader::LoadString(const QString &key)
{
    // The catalogue is chosen once both names are known, in whichever order they came.
    if (m_catalogueStale) {
        // Blanks around the language are dropped only for loading; the property LanguageID still
        // reads back as it was written.
        m_catalogue.load(m_baseName, m_languageId.trimmed());
        m_catalogueStale = false;
    }
    // A key without an entry comes back unchanged, so the caller always has a text to show.
    return m_catalogue.find(kComponentContext, key).value_or(key);
}

const automation::MemberTable<ResourceLoader> &ResourceLoader::members()
{
    static const auto kTable =
        automation::MemberTable<ResourceLoader>()
            .property(
                QStringLiteral("ResFileBaseName"),
                [](ResourceLoader &self) { return Variant(self.m_baseName); },
                [](ResourceLoader &self, const Variant &value) {
                    self.setResFileBaseName(value.toString());
                })
            .property(
                QStringLiteral("LanguageID"),
                [](ResourceLoader &self) { return Variant(self.m_languageId); },
                [](ResourceLoader &self, const Variant &value) {
                    self.setLanguageId(value.toString());
                })
            .method(QStringLiteral("LoadString"), 1, 1, [](ResourceLoader &self, Args &args) {
                return Variant(self.LoadString(args[0].value().toString()));
            });
    return kTable;
}

}  // namespace nivlo::ledger::shell
