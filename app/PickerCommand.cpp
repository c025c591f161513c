// SPDX-License-Identifier: Apache-2.0
#include "app/PickerCommand.h"

#include "app/ExitCodes.h"
#include "app/OutputText.h"
#include "nivlo/component/ExpView.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/ReturnCollection.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace nivlo::app {

using automation::ObjectPtr;
using automation::Variant;

namespace {

QJsonValue jsonOf(const Variant &value)
{
    switch (value.type()) {
        case Variant::Type::Bool:
            return value.toBool();
        case Variant::Type::Int16:
        case Variant::Type::Int32:
            return value.toInt32();
        case Variant::Type::Double:
            return value.toDouble();
        case Variant::Type::String:
            return value.toString();
        default:
            return QJsonValue::Null;
    }
}

void printJson(const QJsonObject &object)
{
    QTextStream(stdout) << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
}

// The chosen text on one line; with --json together with its collect flag,
// 0 or 1 as the record, the listing and the library files give it.
int pickText(automation::Object &view, bool json)
{
    const QString text = view.call(QStringLiteral("LoadNivlo")).toString();
    if (text.isEmpty())
        return ExitCode::kNothingChosen;
    if (json)
        printJson({{QStringLiteral("text"), text},
                   {QStringLiteral("collect"),
                    view.call(QStringLiteral("NivloIsCollect")).toBool() ? 1 : 0}});
    else
        QTextStream(stdout) << outputLine(text) << '\n';
    return ExitCode::kDone;
}

// The whole chosen record as one JSON object, its fields by name.
int pickRecord(automation::Object &view)
{
    const auto result =
        view.call(QStringLiteral("NivloLookUp")).toObjectOf<framework::ReturnCollection>();
    if (!result->Returned())
        return ExitCode::kNothingChosen;
    const auto row = Variant(result->ReturnObject()).toObjectOf<framework::RecordFields>();
    QJsonObject record;
    for (const QString &key : row->keys())
        record.insert(key, jsonOf(row->Value(key)));
    printJson(record);
    return ExitCode::kDone;
}

}  // namespace

int runPicker(ledger::HostLogin &, const QStringList &arguments)
{
    const bool json = arguments.contains(QStringLiteral("--json"));
    const bool object = arguments.contains(QStringLiteral("--object"));
    if (json && object) {
        QTextStream(stderr) << "nivlo: --json and --object exclude each other\n";
        return ExitCode::kUsageError;
    }
    if (arguments.size() != int(json) + int(object)) {
        QTextStream(stderr) << "usage: nivlo [--json | --object]\n";
        return ExitCode::kUsageError;
    }
    // The program opens the library as any ledger client would: it creates
    // the component by its registered name and calls it late-bound.
    component::registerComponentClasses(automation::Registry::global());
    const ObjectPtr view = automation::createObject(framework::HostNames::kExpView);
    return object ? pickRecord(*view) : pickText(*view, json);
}

}  // namespace nivlo::app
