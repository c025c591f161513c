#include "app/ListCommand.h"

#include "dialogs/ExpListing.h"
#include "dialogs/LibraryData.h"
#include "ledger/shell/ListingOutput.h"

#include <QTextStream>

namespace nivlo::app {

int runList(Login &, const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        QTextStream(stderr) << "usage: nivlo list\n";
        return 2;
    }
    automation::ObjectPtr expInfo;
    const framework::RecordListPtr groups = LibraryData::ReadGroups();
    const framework::RecordListPtr explanations = LibraryData::ReadExplanations(expInfo);
    QTextStream(stdout) << shell::listingLines(
        ExpListing::BuildListing(*explanations, *groups, ExpListing::TranslatedTexts()));
    return 0;
}

}  // namespace nivlo::app
