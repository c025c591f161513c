#include "app/PickerCommand.h"

#include <QTextStream>

namespace nivlo::app {

int runPicker(Session &, const QStringList &)
{
    // The explanation library window is opened here once the component is built.
    QTextStream(stderr) << "nivlo: the explanation library window is not available yet\n";
    return 1;
}

}  // namespace nivlo::app
