// SPDX-License-Identifier: Apache-2.0
#include "app/ListCommand.h"

#include "app/ExitCodes.h"
#include "app/OutputText.h"

#include "nivlo/dialogs/ExpListing.h"
#include "nivlo/dialogs/LibraryData.h"
#include "nivlo/ledger/shell/ListingOutput.h"

#include <QTextStream>

namespace nivlo::app {

namespace {

// Every text of the rows as one line of output, so that each listed row
// stays on its line.
void toOutputLines(const framework::RecordList &rows)
{
    // Positions in a record list count from 1, so the last one is Count() itself. Fields that are
    // not strings keep their value and type.
    for (qint32 position = 1; position <= rows.Count(); ++position) {
        const framework::RecordFieldsPtr row = rows.Item(position);
        for (const QString &key : row->keys())
            if (const automation::Variant value = row->Value(key);
                value.type() == automation::Variant::Type::String)
                row->SetValue(key, outputLine(value.toString()));
    }
}

}  // namespace

// The login parameter has no name because the rows are read through LibraryData, not through it.
int runList(ledger::HostLogin &, const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        QTextStream(stderr) << "usage: nivlo list\n";
        return ExitCode::kUsageError;
    }
    automation::ObjectPtr expInfo;
    const framework::RecordListPtr groups = dialogs::LibraryData::readGroups();
    const framework::RecordListPtr explanations = dialogs::LibraryData::readExplanations(expInfo);
    // Both lists are changed in place, and before the listing is built: a line break inside a text
    // would otherwise be indistinguishable from those that end the rows.
    toOutputLines(*groups);
    toOutputLines(*explanations);
    QTextStream(stdout) << ledger::shell::listingLines(dialogs::ExpListing::buildListing(
        *explanations, *groups, dialogs::ExpListing::translatedTexts()));
    return ExitCode::kDone;
}

}  // namespace nivlo::app
