// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/ServiceCall.h"

#include "nivlo/framework/RecordFields.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"

namespace nivlo::ledger::service {

// Turns the loosely typed arguments of a service call into what the storage works with: a library,
// an author, and plain numbers and texts. The optional readers test for absent and null values
// before they convert, so that a gap in a record becomes 0 or an empty text.
storage::StoragePtr libraryFor(const automation::Variant &propertyString)
{
    return storage::openLibrary(props::PropertyString::value(optionalText(propertyString),
                                                             props::PropertyString::kLibrary));
}

storage::ChangeAuthor authorOf(const automation::Variant &propertyString, const QString &dialog)
{
    const std::shared_ptr<tasks::LoginObject> login = tasks::publishedLogin();
    storage::ChangeAuthor author =
        login ? login->author(dialog) : storage::ChangeAuthor::ofProcess();
    // Set for both branches, since ofProcess is not told the dialog.
    author.dialog = dialog;
    const QString user =
        props::PropertyString::value(optionalText(propertyString), props::PropertyString::kUser);
    // A user of blanks alone does not replace the one already found; any other is stored
    // untrimmed.
    if (!user.trimmed().isEmpty())
        author.user = user;
    return author;
}

qint32 optionalInteger(const automation::Variant &value)
{
    return value.isEmpty() || value.isNull() || value.isMissing() ? 0 : value.toInt32();
}

QString optionalText(const automation::Variant &value)
{
    return value.isNull() || value.isMissing() ? QString() : value.toString();
}

automation::Variant recordField(const automation::Variant &record, const QString &key)
{
    const automation::ObjectPtr object = record.toObject();
    if (const auto fields = std::dynamic_pointer_cast<framework::RecordFields>(object))
        return fields->GetValue(key, automation::Variant());
    // Any other object is asked by name, through its late-bound Value member.
    return object->call(QStringLiteral("Value"), {key});
}

}  // namespace nivlo::ledger::service
