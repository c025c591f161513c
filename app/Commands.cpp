// SPDX-License-Identifier: Apache-2.0
#include "app/Commands.h"

#include "app/ExportCommand.h"
#include "app/FindCommand.h"
#include "app/HistoryCommand.h"
#include "app/ImportCommand.h"
#include "app/InitCommand.h"
#include "app/ListCommand.h"
#include "app/PickerCommand.h"
#include "app/RestoreCommand.h"
#include "app/SettingsCommand.h"
#include "app/TasksCommand.h"

namespace nivlo::app {

// Holds the table that ties each command's name to the function that runs it, built on the first
// call and kept until the program ends. findCommand searches it in order, and the pointers it
// returns stay valid because the table never changes.
const std::vector<Command> &commands()
{
    // A new subcommand is one more entry here, its work in a file of its own.
    static const std::vector<Command> kAll = {
        {QString(), true, runPicker},
        {QStringLiteral("tasks"), false, runTasks},
        {QStringLiteral("list"), false, runList},
        {QStringLiteral("find"), false, runFind},
        {QStringLiteral("export"), false, runExport},
        {QStringLiteral("import"), false, runImport},
        {QStringLiteral("history"), false, runHistory},
        {QStringLiteral("restore"), false, runRestore},
        {QStringLiteral("settings"), false, runSettings},
        {QStringLiteral("init"), false, nullptr, runInit},
    };
    return kAll;
}

const Command *findCommand(const QString &name)
{
    // An empty name finds the picker's entry; nullptr means an unknown command.
    for (const Command &command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

}  // namespace nivlo::app
